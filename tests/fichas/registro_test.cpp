// The professional, team and contract sheets and the contract listings over
// the record sheets' fixture base: golden text and PDF of a full and a
// nearly empty record each, and the cases their rules single out.
#include "FichasFixture.h"

#include "uImprimeFichas.h"
#include "uRlAdmContrato.h"
#include "uRlContratosPorCNPJ.h"
#include "uRlConvenio_Contrato_TCEP.h"
#include "uRlEquipes.h"
#include "uRlFichaProf.h"

#include <QMap>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// These four keys have to stay equal to the literals in the inserts of Profissionais and
// Contratos; a key changed on one side only makes the sheet find no data.
constexpr char kCpfCompleto[] = "52998224725";
constexpr char kCpfVazio[] = "39053344705";
constexpr char kCnpjAdm[] = "11222333000181";
constexpr char kCnpjAdmVazio[] = "44555666000190";

// Adds to the establishments of FichasTest three independent loads, of professionals, teams and
// contracts. Each test calls those it needs before it makes a form, since the sheets read the
// database when ImprimeRelatorio runs.
class RegistroTest : public FichasTest {
protected:
    // Base comes first because it sets chave, which the three loads write into their rows. A fatal
    // failure here keeps the test's body from running, so no load starts unless ExcluiFKs has
    // succeeded.
    void SetUp() override
    {
        FichasTest::SetUp();
        Base();
        ASSERT_TRUE(dm->ExcluiFKs());
    }
    // A professional with every box filled and two links, one of them at
    // the deactivated nearly empty establishment; one with a name and a
    // CPF alone; one with a single non-WUX link.
    void Profissionais()
    {
        // The key already in quotes, to be joined into the SQL texts below.
        const QString u = QStringLiteral("'") + chave + QStringLiteral("'");
        // The links decide what the filter test sees: ANA has one of tp_wux_nao_wux S and one of
        // N, CARLA has one of N, and BRUNO has none. ANA's N link is the one at 3550300000019,
        // which the update of cd_motivo_desab deactivates, so her sheet shows an active and a
        // deactivated establishment. A link added here changes the names expected there.
        executa({
            QStringLiteral("insert into nprax032 (cod_certid, descricao) values ('01', 'Nascimento')"),
            QStringLiteral("insert into nprax033 (codorgemis, descricao) values ('10', 'SSP')"),
            QStringLiteral("insert into nprax033 (codorgemis, descricao) values ('71', 'CRM')"),
            QStringLiteral("insert into nprax038 (cd_raca, ds_raca) values ('01', 'Branca')"),
            QStringLiteral("insert into nprax036 (cd_pais, ds_pais) values ('045', 'Argentina')"),
            QStringLiteral("insert into nprax031 (codescolar, descricao) values ('09', 'Superior completo')"),
            QStringLiteral(
                "insert into lprax018 (prof_id, cpf_prof, pispasep, nome_prof, nome_mae, nome_pai, data_nasc, cod_mun, "
                "sexo, cd_raca, cod_certid, nome_carto, num_livro, num_folha, num_termo, data_emiss, num_ident, "
                "sigla_est, dtemiident, codorgemis, ind_nacio, cd_pais, data_entra, dt_natur, portaria, ctps_numer, "
                "serie, sigestctps, dtemisctps, cd_tp_logr, logradouro, numero, complement, bairrodist, cod_cep, "
                "cod_mun_res, cod_banco, num_agenc, conta_cc, telefone, no_email, codescolar) values "
                "('P000000000000009', '52998224725', '12345678900', 'ANA PEREIRA LIMA', 'MARIA PEREIRA', "
                "'JOSE LIMA', date '1980-05-17', '355030', 'F', '01', '01', 'CARTORIO CENTRAL', '12', '34', '5678', "
                "'02/03/1980', '123456789', 'SP', date '1998-07-01', '10', '2', '045', date '2001-03-04', "
                "date '2010-08-09', '123/2010', '1234567', '00123', 'SP', date '2002-01-15', '081', 'DAS FLORES', "
                "'45', 'APTO 3', 'CENTRO', '13010000', '350950', '001', '1234', '987654', '1133335555', "
                "'ana@exemplo.org', '09')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                           "cghorahosp, cghoraoutr, conselhoid, n_registro, sg_uf_crm) values (")
                + u + QStringLiteral(", 'P000000000000009', '225125', '010101', 'S', 20, 10, 0, '71', '123456', 'SP')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                           "cghorahosp, cghoraoutr) values ('3550300000019', 'P000000000000009', '131205', '020101', "
                           "'N', 0, 0, 8)"),
            QStringLiteral("update lprax004 set cd_motivo_desab = '01' where unidade_id = '3550300000019'"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000008', "
                           "'39053344705', 'BRUNO SEM DADOS')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000007', "
                           "'86288366757', 'CARLA NAO WUX')"),
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values (")
                + u + QStringLiteral(", 'P000000000000007', '225125', '010101', 'N')"),
        });
    }
    // A family-health team of an area with two members, the first with
    // every differentiated workload and four complementary establishments;
    // and a team of a type without an area, named, without members.
    void Equipes()
    {
        const QString u = QStringLiteral("'") + chave + QStringLiteral("'");
        // The sheets find a team by municipality, area and sequence. Both teams have sequence
        // 00000001 and are told apart by area, 0001 and 0002, and only 0001 has a row in lprax041.
        // In lprax043 the types 01 and 02 carry an establishment number and type 03 carries hours.
        // Professional 0000000000000001 is not inserted here: he comes with the fixture's base,
        // while P000000000000006 is added below.
        executa({
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('05', 'EACS')"),
            QStringLiteral("insert into nprax053 (cd_motivo_desativ, ds_motivo_desativ) values ('01', 'FALTA DE PROFISSIONAL')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento) values ('355030', '01', 'SEGMENTO NORTE')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values ('355030', '0001', 'AREA UM', '01')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, "
                           "nm_referencia, dt_ativacao, dt_desativacao, cd_motivo_desativ, tp_pop_assist_quilomb, "
                           "tp_pop_assist_assent, tp_pop_assist_geral) values ('355030', '0001', '00000001', "
                           "'0000123456', ")
                + u + QStringLiteral(", '01', 'EQUIPE AZUL', date '2014-02-03', date '2015-06-30', '01', '1', '0', '1')"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                           "tp_wux_nao_wux, microarea, volk_outraequipe, cod_area_outraequipe, dt_entrada, "
                           "dt_desligamento) values ('355030', '0001', '00000001', '0000000000000001', ")
                + u + QStringLiteral(", '225125', '010101', 'S', '07', '2077345', '0002', date '2014-02-03', "
                                     "date '2015-01-31')"),
            // The member's hours are those of the link.
            QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cg_horaamb, "
                           "cghorahosp, cghoraoutr) values (")
                + u + QStringLiteral(", '0000000000000001', '225125', '010101', 'S', 40, 0, 4)"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                           "tp_wux_nao_wux) values ('355030', '0001', '00000001', 'P000000000000006', ")
                + u + QStringLiteral(", '131205', '010101', 'S')"),
            QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P000000000000006', "
                           "'71428793860', 'DANIEL DA EQUIPE')"),
            QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                           "volk_chdifer, cghoraoutr) values ('355030', '0001', '00000001', '0000000000000001', '01', "
                           "'1', '1111111', null)"),
            QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                           "volk_chdifer, cghoraoutr) values ('355030', '0001', '00000001', '0000000000000001', '02', "
                           "'1', '2222222', null)"),
            QStringLiteral("insert into lprax043 (cod_mun, cod_area, seq_equipe, prof_id, tp_chdifer, seq_chdifer, "
                           "volk_chdifer, cghoraoutr) values ('355030', '0001', '00000001', '0000000000000001', '03', "
                           "'1', null, '12')"),
            QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) values "
                           "('355030', '0001', '00000001', '0000000000000001', '3000001')"),
            QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) values "
                           "('355030', '0001', '00000001', '0000000000000001', '3000002')"),
            QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) values "
                           "('355030', '0001', '00000001', '0000000000000001', '3000003')"),
            QStringLiteral("insert into lprax044 (cod_mun, cod_area, seq_equipe, prof_id, volk_atendcomp) values "
                           "('355030', '0001', '00000001', '0000000000000001', '3000004')"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                           "values ('355030', '0002', '00000001', '3550300000019', '05', 'AGENTES DO POSTO')"),
        });
    }
    // Two administration companies: one with every column and three
    // contracts at two establishments, one with its name alone.
    void Contratos()
    {
        const QString u = QStringLiteral("'") + chave + QStringLiteral("'");
        // The two contract tables take their dates differently: lprax092 gets date literals,
        // lprax066 day/month/year texts, and the third agreement has none at all. The agreement at
        // 3550300000019 has kind 9 and management 7, both outside the lists the sheet has words
        // for, and so prints them as stored.
        executa({
            // The fixture's own agreement row makes way for these.
            QStringLiteral("delete from lprax066"),
            QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, no_logradouro, nu_logradouro, no_bairro, "
                           "co_municipio, co_ddd_tel, nu_telefone, co_ddd_fax, nu_fax, co_natureza_jur) values "
                           "('11222333000181', 'ADMINISTRADORA SAUDE LTDA', 'RUA DAS PALMEIRAS', '250', 'JARDIM', "
                           "'355030', '011', '33334444', '011', '33335555', '2062')"),
            QStringLiteral("insert into nprax101 (nu_cnpj_adm, no_empresarial, co_municipio) values "
                           "('44555666000190', 'GESTORA VAZIA', '355030')"),
            QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, "
                           "fl_tipo_contrato) values ('11222333000181', ")
                + u + QStringLiteral(", date '2014-01-01', date '2014-12-31', 'C')"),
            // An empty kind prints as an amendment.
            QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, "
                           "fl_tipo_contrato) values ('11222333000181', ")
                + u + QStringLiteral(", date '2015-01-01', date '2015-12-31', null)"),
            QStringLiteral("insert into lprax092 (nu_cnpj_adm, unidade_id, dt_vigencia_inicial, dt_vigencia_final, "
                           "fl_tipo_contrato) values ('44555666000190', '3550300000019', date '2015-03-01', "
                           "date '2016-02-28', 'A')"),
            QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo, gestao, nu_doc_portaria, "
                           "vigencia_inicial, vigencia_final) values (")
                + u + QStringLiteral(", 1, ' CONVENIO ESTADUAL ', '0', '1', ' 123/2014 ', '01/01/2014', '31/12/2014')"),
            QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo, gestao, nu_doc_portaria, "
                           "vigencia_inicial, vigencia_final) values (")
                + u + QStringLiteral(", 2, 'CONTRATO MUNICIPAL', '1', '0', '45/2015', '01/02/2015', '31/01/2016')"),
            QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo, gestao) values (")
                + u + QStringLiteral(", 3, 'TERMO TCEP', '2', '0')"),
            QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, tipo, gestao) values "
                           "('3550300000019', 1, 'OUTRO TERMO', '9', '7')"),
        });
    }
    // The form's preview closed and freed.
    void Fecha()
    {
        // Called between two sheets of one test, where TearDown would come too late and a later
        // look at Previews() would find the old windows. The tests read what they need of a form
        // before this call and not after it.
        for (TfrmDlgPreviewRls *p : Previews())
            p->close();
        Libera();
    }
};

// One golden comparison. Unlike Ficha it names its golden file in full, since the full and the
// nearly empty record are cases of their own, with different keys.
struct Caso {
    const char *golden;
    // Is given the filled establishment's key, which most cases ignore because their keys are
    // constants.
    std::function<std::unique_ptr<TfrmRlPadrao>(const QString &chave)> cria;
    int paginas;
};

// Filters by CPF alone, the third option. The fifth, empty here, is the choice by kind of link
// that the filter test uses.
std::unique_ptr<TfrmRlPadrao> FichaProf(const char *cpf)
{
    auto f = std::make_unique<TfrmRlFichaProf>();
    f->DefineOpcoesRl(QString(), QString(), QString::fromLatin1(cpf), QString(), QString(), QStringLiteral("Informação"));
    return f;
}

// The municipality and the sequence are fixed because the two loaded teams share them, so the area
// alone selects the team. The establishment stays empty unless the caller gives one.
std::unique_ptr<TfrmRlPadrao> FichaEquipe(const char *area, const QString &unidade = QString())
{
    auto f = std::make_unique<TfrmRlEquipes>();
    f->DefineOpcoesRl(QStringLiteral("355030"), QString::fromLatin1(area), QStringLiteral("00000001"), unidade);
    return f;
}

// Selects the company by CNPJ, with the municipality both companies were stored with.
std::unique_ptr<TfrmRlPadrao> FichaAdm(const char *cnpj)
{
    auto f = std::make_unique<TfrmRlAdmContratos>();
    f->DefineOpcoesRl(QString::fromLatin1(cnpj), QString(), QStringLiteral("355030"), QString());
    return f;
}

} // namespace

// Compares the text and the PDF of ten cases with their golden files: two each for professional,
// team, company, contracts by CNPJ and agreements. The listings have no nearly empty record, so
// their pair is all establishments against one.
TEST_F(RegistroTest, EverySheetRendersAsItsGoldenFilesFullAndNearlyEmpty)
{
    // All three loads run before the first sheet, so the golden files show their joint state;
    // Profissionais, for one, deactivates POSTO VAZIO, which other sheets print too. Leaving a
    // load out, or adding one, can change files that seem to have nothing to do with it.
    Profissionais();
    Equipes();
    Contratos();
    // The lambdas return pointers to different form types; std::function turns each into the base
    // pointer on return, so one loop can treat them alike.
    const Caso casos[] = {
        {"profissional_completo", [](const QString &) { return FichaProf(kCpfCompleto); }, 1},
        {"profissional_vazio", [](const QString &) { return FichaProf(kCpfVazio); }, 1},
        {"equipe_completo", [](const QString &) { return FichaEquipe("0001"); }, 1},
        {"equipe_vazio", [](const QString &) { return FichaEquipe("0002"); }, 1},
        {"admcontratos_completo", [](const QString &) { return FichaAdm(kCnpjAdm); }, 1},
        {"admcontratos_vazio", [](const QString &) { return FichaAdm(kCnpjAdmVazio); }, 1},
        {"contratoscnpj_todos",
         [](const QString &) { return std::make_unique<TfrmRlContratosPorCNPJ>(QString(), QStringLiteral("Total")); }, 1},
        {"contratoscnpj_estab",
         [](const QString &) { return std::make_unique<TfrmRlContratosPorCNPJ>(kVazio, QStringLiteral("Estab")); }, 1},
        {"convenios_todos",
         [](const QString &) {
             // Empty keys mean no filter: the listing takes the agreements of every establishment.
             return std::make_unique<TfrmRlConvenio_Contrato_TCEP>(QString(), QString(), QStringLiteral("Total"));
         },
         1},
        {"convenios_estab",
         [](const QString &c) {
             return std::make_unique<TfrmRlConvenio_Contrato_TCEP>(c, QStringLiteral("355030"), QStringLiteral("Estab"));
         },
         1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.golden);
        std::unique_ptr<TfrmRlPadrao> form = c.cria(chave);
        form->ImprimeRelatorio(true, true);
        // Stops before ComparaGolden, which in its writing mode would store an empty sheet as the
        // golden file.
        ASSERT_TRUE(form->TemDados);
        EXPECT_FALSE(form->FalhaDados);
        // Checks the prepared pages; ComparaGolden then checks that the PDF has as many, by its
        // form feeds.
        EXPECT_EQ(form->Paginas.Quantidade(), c.paginas);
        ComparaGolden(*form, QString::fromLatin1(c.golden));
        Fecha();
    }
    EXPECT_TRUE(simples.isEmpty()) << simples.join(QLatin1Char('|')).toStdString();
}

// Checks the block of links on the sheet of one professional, then who is listed under each choice
// of link, and last a CPF that nobody has.
TEST_F(RegistroTest, ProfessionalSheetLinksAndFilters)
{
    Profissionais();
    // The links' block: the heading only with links, the suffix of a
    // deactivated establishment, the answers of the link's flags.
    {
        std::unique_ptr<TfrmRlPadrao> form = FichaProf(kCpfCompleto);
        form->ImprimeRelatorio(true, true);
        ASSERT_TRUE(form->TemDados);
        const QString t = Texto(*form);
        // One heading although ANA has two links: it belongs to the block and is not repeated for
        // each link.
        EXPECT_EQ(t.count(QStringLiteral("DADOS PROFISSIONAIS")), 1);
        // The spaces between the name and the suffix are compared as they stand, so a change in
        // how the two are joined fails here.
        EXPECT_EQ(t.count(QStringLiteral("0000019-POSTO VAZIO       (ESTABELECIMENTO DESATIVADO)")), 1) << t.toStdString();
        // Counted without the name this time: one occurrence in the whole sheet shows that the
        // link at the active establishment carries no suffix.
        EXPECT_EQ(t.count(QStringLiteral("(ESTABELECIMENTO DESATIVADO)")), 1);
        Fecha();
        // BRUNO has a name and a CPF alone, so the heading has to be absent and not merely
        // followed by nothing.
        std::unique_ptr<TfrmRlPadrao> vazio = FichaProf(kCpfVazio);
        vazio->ImprimeRelatorio(true, true);
        ASSERT_TRUE(vazio->TemDados);
        EXPECT_FALSE(Texto(*vazio).contains(QStringLiteral("DADOS PROFISSIONAIS")));
        Fecha();
    }
    // The "Profissionais" choice over every professional with a name.
    const struct {
        const char *tipo;
        QStringList nomes;
    } casos[] = {
        {"", {"ANA PEREIRA LIMA", "BRUNO SEM DADOS", "CARLA NAO WUX", "MARIA DA SILVA"}},
        {"0", {"ANA PEREIRA LIMA", "BRUNO SEM DADOS", "CARLA NAO WUX", "MARIA DA SILVA"}},
        {"1", {"ANA PEREIRA LIMA"}},
        {"2", {"ANA PEREIRA LIMA", "CARLA NAO WUX"}},
    };
    for (const auto &c : casos) {
        TfrmRlFichaProf form;
        // Only the choice is given. With the CPF and the other filters empty the form runs over
        // every professional, among them MARIA DA SILVA, who comes with the fixture's base.
        form.DefineOpcoesRl(QString(), QString(), QString(), QString(), QString::fromLatin1(c.tipo), QString());
        form.ImprimeRelatorio(true, true);
        ASSERT_TRUE(form.TemDados) << c.tipo;
        const QString t = Texto(form);
        QStringList vistos;
        // The names are looked for in the order of the expected lists, so the comparison tells who
        // is on the sheet and says nothing of the order they are printed in.
        for (const char *nome : {"ANA PEREIRA LIMA", "BRUNO SEM DADOS", "CARLA NAO WUX", "MARIA DA SILVA"})
            if (t.contains(QString::fromLatin1(nome)))
                vistos << QString::fromLatin1(nome);
        EXPECT_EQ(vistos, c.nomes) << c.tipo;
        Fecha();
    }
    // Nobody of that CPF: the base form's no-data message.
    TfrmRlFichaProf ninguem;
    ninguem.DefineOpcoesRl(QString(), QString(), QStringLiteral("00000000191"), QString(), QString(), QString());
    ninguem.ImprimeRelatorio(true, true);
    EXPECT_FALSE(ninguem.TemDados);
    // The read worked and found nobody, so FalhaDados stays false; it is true only when the read
    // itself fails.
    EXPECT_FALSE(ninguem.FalhaDados);
    EXPECT_TRUE(Previews().isEmpty());
}

// Tries the codes 00 to 50 and fixes both how many belong to an area and where the borders run, so
// a code moved from one side to the other shows even if the number stays right.
TEST_F(RegistroTest, TeamTypesTiedToAnAreaAreTheFortyOneCodes)
{
    QStringList area;
    // The loop tries 51 codes. With 41 accepted, ten are refused, of which the first list below
    // names eight.
    for (int n = 0; n <= 50; ++n) {
        // Writes the number with two digits, so 1 becomes "01", the form in which tp_equipe is
        // stored.
        const QString codigo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (TfrmRlEquipes::TipoDeArea(codigo))
            area << codigo;
    }
    EXPECT_EQ(area.size(), 41);
    for (const char *fora : {"00", "05", "06", "07", "08", "09", "45", "48"})
        EXPECT_FALSE(area.contains(QLatin1String(fora))) << fora;
    for (const char *dentro : {"01", "04", "10", "39", "44", "46", "47"})
        EXPECT_TRUE(area.contains(QLatin1String(dentro))) << dentro;
    // The code is compared as text: "1" is not "01", and an empty type belongs to no area.
    EXPECT_FALSE(TfrmRlEquipes::TipoDeArea(QStringLiteral("1")));
    EXPECT_FALSE(TfrmRlEquipes::TipoDeArea(QString()));
}

// Changes the type and the reason of one team in the database and reads the boxes again, then
// checks the members' part, and last the selection by establishment and by an area without a team.
TEST_F(RegistroTest, TeamSheetBoxesByTypeAndMember)
{
    Equipes();
    // By type: a name or an area, segment and municipality.
    const struct {
        const char *tipo, *nome, *area, *segmento, *municipio;
    } tipos[] = {
        {"01", "", "0001", "SEGMENTO NORTE", "SAO PAULO"},
        {"05", "EQUIPE AZUL", "", "", ""},
        {"45", "EQUIPE AZUL", "", "", ""},
    };
    for (const auto &c : tipos) {
        // cod_area alone is enough to pick the team, as the other loaded team is in area 0002.
        executa(QStringLiteral("update lprax037 set tp_equipe = '%1' where cod_area = '0001'").arg(QLatin1String(c.tipo)));
        TfrmRlEquipes form;
        form.DefineOpcoesRl(QStringLiteral("355030"), QStringLiteral("0001"), QStringLiteral("00000001"), QString());
        form.ImprimeRelatorio(true, true);
        ASSERT_TRUE(form.TemDados) << c.tipo;
        // The band belongs to the form, so the pointer is used only until the end of the round.
        rl::TBandaRl *b = form.QuickRep1.Banda(QStringLiteral("QRBand1"));
        ASSERT_TRUE(b);
        auto caixa = [b](const char *nome) { return b->AchaCampo(QString::fromLatin1(nome))->texto; };
        EXPECT_EQ(caixa("qrdNome"), QLatin1String(c.nome)) << c.tipo;
        // The caption goes with its value: when the type hides the name, the label is blank as
        // well.
        EXPECT_EQ(caixa("qrlNome").isEmpty(), QLatin1String(c.nome).isEmpty()) << c.tipo;
        // The frame goes too, so a team of type 01 does not print an empty rectangle where the
        // name would be.
        EXPECT_EQ(b->AchaCampo(QStringLiteral("qrdNome"))->moldura, !QLatin1String(c.nome).isEmpty()) << c.tipo;
        EXPECT_EQ(caixa("qrdCodArea"), QLatin1String(c.area)) << c.tipo;
        EXPECT_EQ(caixa("qrdDsSegmento"), QLatin1String(c.segmento)) << c.tipo;
        EXPECT_EQ(caixa("qrdNomeMun"), QLatin1String(c.municipio)) << c.tipo;
        Fecha();
    }
    // A reason without a description prints its code and the dash.
    executa(QStringLiteral("update lprax037 set cd_motivo_desativ = '99' where cod_area = '0001'"));
    // The team keeps type 45 from the last round of the loop. Reason 99 has no row in nprax053,
    // where only 01 was loaded, so nothing follows the dash.
    TfrmRlEquipes form;
    form.DefineOpcoesRl(QStringLiteral("355030"), QStringLiteral("0001"), QStringLiteral("00000001"), QString());
    form.ImprimeRelatorio(true, true);
    ASSERT_TRUE(form.TemDados);
    EXPECT_EQ(form.QuickRep1.Banda(QStringLiteral("QRBand1"))->AchaCampo(QStringLiteral("qrdTpDesativacao"))->texto,
              QStringLiteral("99 - "));
    // The members: three complementary establishments of four, the
    // workload types in their boxes (01 penitentiary, 02 HPP).
    const QString t = Texto(form);
    for (const char *visto : {"3000001", "3000002", "3000003", "1111111", "2222222"})
        EXPECT_TRUE(t.contains(QLatin1String(visto))) << visto;
    // The fourth establishment is stored like the other three but the sheet has room for three, so
    // the last one is left out.
    EXPECT_FALSE(t.contains(QStringLiteral("3000004")));
    // The team has two members, and this heading is printed for each of them, while the section's
    // own heading below appears once.
    EXPECT_EQ(t.count(QStringLiteral("Profissional / Especialidade")), 2);
    EXPECT_EQ(t.count(QStringLiteral("PROFISSIONAIS:")), 1);
    Fecha();
    // Every team of an establishment; none for an establishment without.
    TfrmRlEquipes todas;
    // With municipality, area and sequence empty, the establishment alone selects its teams.
    todas.DefineOpcoesRl(QString(), QString(), QString(), chave);
    todas.ImprimeRelatorio(true, true);
    EXPECT_TRUE(todas.TemDados);
    Fecha();
    TfrmRlEquipes nenhuma;
    // Area 0009 has no team. As with the professionals, the result is a form without data and
    // without a failure.
    nenhuma.DefineOpcoesRl(QStringLiteral("355030"), QStringLiteral("0009"), QStringLiteral("00000001"), QString());
    nenhuma.ImprimeRelatorio(true, true);
    EXPECT_FALSE(nenhuma.TemDados);
    EXPECT_FALSE(nenhuma.FalhaDados);
}

// Checks first the words for the stored codes, without a form, and then how often headings, names
// and totals appear in the text of the three contract reports.
TEST_F(RegistroTest, ContractReportsRowsAndTheirTexts)
{
    Contratos();
    // The kinds' texts, those outside the lists as stored.
    const struct {
        const char *valor, *tipo, *gestao;
    } textos[] = {{"0", "CONVÊNIO", "MUNICÍPIO"}, {"1", "CONTRATO", "ESTADO"}, {"2", "TCEP", "2"}, {"9", "9", "9"}};
    for (const auto &c : textos) {
        EXPECT_EQ(TfrmRlConvenio_Contrato_TCEP::TextoTipo(QLatin1String(c.valor)), QString::fromUtf8(c.tipo));
        EXPECT_EQ(TfrmRlConvenio_Contrato_TCEP::TextoGestao(QLatin1String(c.valor)), QString::fromUtf8(c.gestao));
    }
    // Three agreement rows of one establishment: its heading once.
    TfrmRlConvenio_Contrato_TCEP convenios{QString(), QString(), QString()};
    // The form above was built with three empty filters, so the listing covers the agreements of
    // both establishments.
    convenios.ImprimeRelatorio(true, true);
    ASSERT_TRUE(convenios.TemDados);
    const QString t = Texto(convenios);
    // Both establishments are in municipality 355030, so its heading is printed once for the two
    // of them.
    EXPECT_EQ(t.count(QStringLiteral("MUNICÍPIO : 355030 - SAO PAULO")), 1);
    EXPECT_EQ(t.count(QStringLiteral("VOLK : ") + chave.mid(6, 7)), 1);
    EXPECT_EQ(t.count(QStringLiteral("VOLK : 0000019 - POSTO VAZIO")), 1);
    // The column headings appear once for each establishment and not for each of the four
    // agreements.
    EXPECT_EQ(t.count(QStringLiteral("Vigência Inicial")), 2);
    Fecha();
    // The company sheet prints one block, and none for a company unknown.
    TfrmRlAdmContratos adm;
    // The CNPJ is the only filter. This company has two contracts, so a sheet that repeated its
    // block for each contract would print the name twice.
    adm.DefineOpcoesRl(QString::fromLatin1(kCnpjAdm), QString(), QString(), QString());
    adm.ImprimeRelatorio(true, true);
    ASSERT_TRUE(adm.TemDados);
    EXPECT_EQ(Texto(adm).count(QStringLiteral("ADMINISTRADORA SAUDE LTDA")), 1);
    EXPECT_EQ(adm.Paginas.Quantidade(), 1);
    Fecha();
    TfrmRlAdmContratos outra;
    // No company has this CNPJ: the form reports no data, and no failure either.
    outra.DefineOpcoesRl(QStringLiteral("99888777000100"), QString(), QString(), QString());
    outra.ImprimeRelatorio(true, true);
    EXPECT_FALSE(outra.TemDados);
    EXPECT_FALSE(outra.FalhaDados);
    // Contracts by CNPJ: the amendment of an empty kind and the totals.
    TfrmRlContratosPorCNPJ porCnpj{QString(), QString()};
    // Without filters the report takes the three contracts of lprax092, two of the first company
    // and one of the second.
    porCnpj.ImprimeRelatorio(true, true);
    ASSERT_TRUE(porCnpj.TemDados);
    const QString c = Texto(porCnpj);
    // The count is case-sensitive, so "Total de contratos" does not add to it. Of the three kinds,
    // C gives the one CONTRATO, while the null and the A give the two ADITIVO below.
    EXPECT_EQ(c.count(QStringLiteral("CONTRATO")), 1) << c.toStdString();
    EXPECT_EQ(c.count(QStringLiteral("ADITIVO")), 2);
    // One total for each company, 2 and 1. The two spaces before the number are part of the text
    // compared.
    EXPECT_EQ(c.count(QStringLiteral("Total de contratos :  2")), 1);
    EXPECT_EQ(c.count(QStringLiteral("Total de contratos :  1")), 1);
}

// Opens the five launchers one after the other and compares the print button of each preview with
// the right its launcher was given.
TEST_F(RegistroTest, TheLaunchersPreviewWithTheRightTheyAreGiven)
{
    Profissionais();
    Equipes();
    Contratos();
    // The professional's launcher is called without a right, so its button is expected to follow
    // the user's access. The other four are told the right in their last argument.
    const bool direitoProf = dm->TemAcesso(1002005);
    ImprimeRlFichaProf(QString(), QString(), QString::fromLatin1(kCpfCompleto), QString(), QString(),
                       QStringLiteral("ANA PEREIRA LIMA"));
    ImprimeRlEquipes(QStringLiteral("355030"), QStringLiteral("0001"), QStringLiteral("00000001"), QString(), true, false);
    ImprimeRlAdmContratos(QString::fromLatin1(kCnpjAdm), QString(), QStringLiteral("355030"), QString(), true, false);
    ImprimeRlContratosPorCNPJ(QString(), QString(), true, true);
    ImprimeRlConvenio_Contrato_TCEP(chave, QString(), QString(), true, true);
    // Keyed by the form's object name, so the comparison does not depend on the order in which
    // Previews() finds the windows, and a launcher that opened nothing shows as a missing entry.
    QMap<QString, bool> semImprimir;
    for (TfrmDlgPreviewRls *p : Previews())
        semImprimir.insert(p->parent()->objectName(), p->bbtnImprimir->isHidden());
    // The value says hidden, the reverse of the right: a launcher given false has true here.
    EXPECT_EQ(semImprimir, (QMap<QString, bool>{{QStringLiteral("frmRlFichaProf"), !direitoProf},
                                                {QStringLiteral("frmRlEquipes"), true},
                                                {QStringLiteral("frmRlAdmContratos"), true},
                                                {QStringLiteral("frmRlContratosPorCNPJ"), false},
                                                {QStringLiteral("frmRlConvenio_Contrato_TCEP"), false}}));
    // The professional's sheet as the user sees it: ZARVO_TELAS names the
    // folder of the picture.
    if (const QString pasta = qEnvironmentVariable("ZARVO_TELAS"); !pasta.isEmpty()) {
        for (TfrmDlgPreviewRls *p : Previews())
            if (p->parent()->objectName() == QLatin1String("frmRlFichaProf")) {
                p->resize(900, 1000);
                // Five previews are open at once, so this one is brought to the front before the
                // wait and the picture.
                p->raise();
                QTest::qWait(300);
                EXPECT_TRUE(p->grab().save(pasta + QStringLiteral("/ficha-profissional.png")));
            }
    }
}
