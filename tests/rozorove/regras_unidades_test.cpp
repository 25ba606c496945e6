// The establishment rules of the emergency units, incentives, contracts,
// residences and care units, and the preparation of the team loop.
#include "RegrasServicosFixture.h"

#include "uRegras.h"

#include <QDate>

namespace {

// Rows about the establishment as a whole carry its name, so this text must equal the name held by
// the establishment that fixture() builds. Rows about one unit, incentive or coordinator carry
// their own identification instead.
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// Builds a row as codigos() lists it: id("0976", kNome) gives "0976|HOSPITAL MUNICIPAL SAO JOSE".
// The lists are compared whole, so the order of the rows and their repetitions count as much as
// the codes.
QString id(const char *codigo, const QString &identifica)
{
    return QLatin1String(codigo) + u'|' + identifica;
}

// A unit with every means of identification filled, active and bound to no central base, which
// raises no row by itself. The cases take away or add one thing at a time, so that a row can be
// traced to that change.
TSamu unidade()
{
    TSamu u;
    u.co_placa = QStringLiteral("ABC1234");
    u.nu_chassi = QStringLiteral("9BW000000");
    u.data_ativ = QStringLiteral("01/02/2014");
    u.co_prefixo_aeronave = QStringLiteral("PT-ABC");
    u.nu_embarca_marinha = QStringLiteral("BARCO1");
    return u;
}

// The sequence "1" pairs the residence with cuidador(). Its places, 5 and 6, add up to 11; they
// raise a row just in the case that also gives the incentives 8226 and 8227.
TResidenciaTerapeutica residencia(const char *tipo, const char *ativacao)
{
    TResidenciaTerapeutica r;
    r.sq_residencia = QStringLiteral("1");
    r.tp_srt = QLatin1String(tipo);
    r.cod_cns = QStringLiteral("700000000000001");
    r.dt_ativacao = QLatin1String(ativacao);
    r.nu_capacidade_masc = QStringLiteral("5");
    r.nu_capacidade_fem = QStringLiteral("6");
    return r;
}

// Counts as the caregiver of a residence through an equal sq_residencia. A residence numbered
// otherwise needs its own copy with that number, or row 0277 would join the expected ones.
TProfResTerap cuidador()
{
    TProfResTerap p;
    p.sq_residencia = QStringLiteral("1");
    p.cod_cbo = QStringLiteral("516220");
    return p;
}

// A complete reception unit, not regional, whose reference 1234560 is the establishment that SetUp
// inserts. Type and places are left to the caller because the limit of places depends on the type.
TUnidadeAcolhimento acolhimento(const char *tipo, const char *vagas)
{
    TUnidadeAcolhimento u;
    u.sq_acolhimento = QStringLiteral("1");
    u.no_acolhimento = QStringLiteral("UA CENTRO");
    u.tp_acolhimento = QLatin1String(tipo);
    u.nu_vagas = QLatin1String(vagas);
    u.nome_prof = QStringLiteral("MARIA DA SILVA");
    u.cpf_prof = QStringLiteral("11144477735");
    u.cod_cns = QStringLiteral("700000000000001");
    u.no_email = QStringLiteral("ua@exemplo.org");
    u.nu_telefone = QStringLiteral("1133334444");
    u.co_cbo = QStringLiteral("225125");
    u.DescricaoCbo = QStringLiteral("225125 - MEDICO CLINICO");
    u.co_volk_referencia = QStringLiteral("1234560");
    u.st_unidade_regional = QStringLiteral("N");
    return u;
}

// Complete but for the night places, which the rule compares with the beds 84 recorded in the
// facts.
TAtencaoPsicossocial psicossocial(const char *vagas)
{
    TAtencaoPsicossocial a;
    a.nu_vagas_acol_notur = QLatin1String(vagas);
    a.nome_prof = QStringLiteral("MARIA DA SILVA");
    a.cpf_prof = QStringLiteral("11144477735");
    a.cod_cns = QStringLiteral("700000000000001");
    a.no_email = QStringLiteral("caps@exemplo.org");
    a.telefone = QStringLiteral("1133334444");
    a.co_cbo = QStringLiteral("225125");
    a.DescricaoCbo = QStringLiteral("225125 - MEDICO CLINICO");
    return a;
}

// Complete and not regional; its three references (psychosocial, basic unit, general hospital)
// name the establishment 1234560 that SetUp inserts. Module and places go together, as each module
// has its own range.
TRegimeResidencial regime(const char *modulo, const char *vagas)
{
    TRegimeResidencial r;
    r.tp_modulo = QLatin1String(modulo);
    r.nu_vagas_wux = QLatin1String(vagas);
    r.nome_prof = QStringLiteral("JOSE COORDENADOR");
    r.cpf_prof = QStringLiteral("11144477735");
    r.cod_cns = QStringLiteral("700000000000001");
    r.no_email = QStringLiteral("rr@exemplo.org");
    r.telefone = QStringLiteral("1133334444");
    r.CargaHorariaTotal = QStringLiteral("40");
    r.co_cbo = QStringLiteral("225125");
    r.NomeProfCapsReferencia = QStringLiteral("ANA CAPS");
    r.CpfProfCapsReferencia = QStringLiteral("11144477735");
    r.CnsProfCapsReferencia = QStringLiteral("700000000000002");
    r.EmailCapsReferencia = QStringLiteral("caps@exemplo.org");
    r.TelefoneCapsReferencia = QStringLiteral("1133335555");
    r.CargaHorariaCapsReferencia = QStringLiteral("40");
    r.co_cbo_caps_ref = QStringLiteral("225125");
    r.co_volk_caps_ref = QStringLiteral("1234560");
    r.co_volk_unid_basica_ref = QStringLiteral("1234560");
    r.co_volk_hosp_geral_ref = QStringLiteral("1234560");
    r.st_unidade_regional = QStringLiteral("N");
    return r;
}

// The first and last competences are written as MM/yyyy but the end of validity as yyyyMM, so
// "12/2015" and "201512" are the same month. The description built here, such as "INCENTIVO 8101",
// is the identification expected in the rows.
TIncentivos incentivo(const char *codigo, const char *inicio, const char *fim, const char *validade)
{
    TIncentivos i;
    i.co_integrawux = QLatin1String(codigo);
    i.ds_IntegraWux = QStringLiteral("INCENTIVO ") + i.co_integrawux;
    i.cmpt_inicial = QLatin1String(inicio);
    i.cmpt_final = QLatin1String(fim);
    i.vigencia_fim = QLatin1String(validade);
    return i;
}

// Takes a QDate so that the cases can stand at a distance from today, and writes it as the
// dd/MM/yyyy text that the field holds.
TContrato contrato(const QDate &fim)
{
    TContrato k;
    k.nm_referencia = QStringLiteral("CONVENIO 1");
    k.vigencia_final = fim.toString(QStringLiteral("dd/MM/yyyy"));
    return k;
}

// muda receives a fresh establishment and fresh facts and changes them in place before the rules
// run; esperado is the complete list of rows, so an empty one means that nothing may be raised.
struct Caso {
    const char *nome;
    std::function<void(TEstabelecimento &, TFatosEstab &)> muda;
    QStringList esperado;
};

} // namespace

class RegrasUnidadesTest : public RegrasServicosTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as the insert below needs the database it prepares. Only
        // 1234560 is added here: the cases write 7654321 or 1234561 when a reference must not be
        // found.
        RegrasServicosTest::SetUp();
        // The establishment of reference that the care units name.
        executa(QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                               "('1234560', '355030', '201509', '1')"));
    }
};

TEST_F(RegrasUnidadesTest, EveryRuleOfTheCareUnitsRaisesItsRows)
{
    // Read once and captured by value in the contract cases, so that their dates are all counted
    // from the same day.
    const QDate hoje = QDate::currentDate();
    const QList<Caso> casos = {
        {"identified emergency units", [](TEstabelecimento &e, TFatosEstab &) { e.Samu = {unidade()}; }, {}},
        {"an air unit without prefix", [](TEstabelecimento &e, TFatosEstab &) {
             // The service decides which identification is demanded: with 103/012 an empty prefix
             // raises 0976, and in the next case 103/011 with an empty boat registration raises
             // 0977. The remaining fields stay filled, so one row comes out.
             e.tp_unid_id = QStringLiteral("42");
             e.ServicosEspecializados = {servico("103", "012")};
             TSamu u = unidade();
             u.co_prefixo_aeronave.clear();
             e.Samu = {u};
         }, {id("0976", kNome)}},
        {"a boat unit without registration", [](TEstabelecimento &e, TFatosEstab &) {
             e.tp_unid_id = QStringLiteral("42");
             e.ServicosEspecializados = {servico("103", "011")};
             TSamu u = unidade();
             u.nu_embarca_marinha.clear();
             e.Samu = {u};
         }, {id("0977", kNome)}},
        {"a deactivated unit", [](TEstabelecimento &e, TFatosEstab &) {
             // The same state as the unit without prefix, which raises 0976, plus a deactivation
             // date. The empty list shows that the date alone takes the unit out of the rule.
             e.tp_unid_id = QStringLiteral("42");
             e.ServicosEspecializados = {servico("103", "012")};
             TSamu u = unidade();
             u.co_prefixo_aeronave.clear();
             u.data_desativ = QStringLiteral("01/01/2015");
             e.Samu = {u};
         }, {}},
        {"a central without its base", [](TEstabelecimento &e, TFatosEstab &) {
             // No row of nprax083 is inserted for this central, so the look-up finds nothing and
             // 0833 names the unit by its plate.
             TSamu u = unidade();
             u.unidade_id_central = QStringLiteral("9999999999999");
             u.seq_base_central = QStringLiteral("1");
             e.Samu = {u};
         }, {id("0833", QStringLiteral("ABC1234"))}},
        {"the placeholders of service 103/004", [](TEstabelecimento &e, TFatosEstab &) {
             // The units come with a plate, yet the rows name them XXX: under this service the
             // placeholder replaces even a filled plate, and does so before the central is looked
             // up. The two centrals present in nprax083 account for 0802 and 0803, the absent one
             // for 0833.
             e.ServicosEspecializados = {servico("103", "004")};
             TSamu u = unidade();
             u.unidade_id_central = QStringLiteral("4100010000001");
             u.seq_base_central = QStringLiteral("1");
             TSamu m = u;
             m.unidade_id_central = QStringLiteral("3509500000001");
             TSamu n = u;
             n.unidade_id_central = QStringLiteral("9999999999999");
             e.Samu = {u, m, n};
         }, {id("0802", QStringLiteral("XXX")), id("0803", QStringLiteral("XXX")), id("0833", QStringLiteral("XXX"))}},
        {"an incentive whose validity ended before it", [](TEstabelecimento &e, TFatosEstab &) {
             // Validity is held against the last competence, 12/2015. 201501 and 201511 are
             // earlier and raise 1035; 201512 is the same month and does not; an empty validity is
             // no limit at all.
             e.Incentivos81 = {incentivo("8101", "01/2015", "12/2015", "201501"),
                               incentivo("8102", "01/2015", "12/2015", "")};
             e.Incentivos82 = {incentivo("8201", "01/2015", "12/2015", "201511"),
                               incentivo("8202", "01/2015", "12/2015", "201512")};
         }, {id("1035", QStringLiteral("INCENTIVO 8101")), id("1035", QStringLiteral("INCENTIVO 8201"))}},
        {"a contract in force without the public system", [hoje](TEstabelecimento &e, TFatosEstab &) {
             // The last day still counts as in force: the contract that ends today raises 0472,
             // the one that ended yesterday does not, hence a single row.
             e.Contratos = {contrato(hoje), contrato(hoje.addDays(-1))};
         }, {id("0472", QStringLiteral("Contrato:CONVENIO 1"))}},
        {"a contract in force with the public system", [hoje](TEstabelecimento &e, TFatosEstab &f) {
             f.SemConvenio01 = false;
             e.Contratos = {contrato(hoje)};
         }, {}},
        {"a residence with its caregiver", [](TEstabelecimento &e, TFatosEstab &) {
             e.ResidenciasTerapeuticas = {residencia("", "21/08/2012")};
             e.ProfResTerap = {cuidador()};
         }, {}},
        {"a residence without type since the rule", [](TEstabelecimento &e, TFatosEstab &) {
             // The limit is the day itself. Activated on 21/08/2012, as in the case before, a
             // residence may lack its type; activated on 22/08/2012 it raises 0878.
             e.ResidenciasTerapeuticas = {residencia("", "22/08/2012")};
             e.ProfResTerap = {cuidador()};
         }, {id("0878", kNome)}},
        {"a residence without health card nor caregiver", [](TEstabelecimento &e, TFatosEstab &) {
             // No caregiver is given, so the active residence raises 0277 besides 0881 for its
             // empty card. The deactivated one has no caregiver either and adds no row.
             TResidenciaTerapeutica r = residencia("0", "01/01/2010");
             r.cod_cns.clear();
             TResidenciaTerapeutica desativada = residencia("0", "01/01/2010");
             desativada.dt_desativacao = QStringLiteral("01/01/2014");
             e.ResidenciasTerapeuticas = {r, desativada};
         }, {id("0881", kNome), id("0277", kNome)}},
        {"residences over their capacity", [](TEstabelecimento &e, TFatosEstab &) {
             // Both incentives are needed here, since residences of the same size raise neither
             // 0874 nor 0875 without them. Each residence has a caregiver under its own number,
             // which keeps 0277 out.
             e.Incentivos82 = {incentivo("8226", "01/2015", "12/2015", ""), incentivo("8227", "01/2015", "12/2015", "")};
             TResidenciaTerapeutica r1 = residencia("1", "01/01/2010");
             r1.sq_residencia = QStringLiteral("2");
             TProfResTerap c1 = cuidador();
             c1.sq_residencia = QStringLiteral("2");
             e.ResidenciasTerapeuticas = {residencia("0", "01/01/2010"), r1};
             e.ProfResTerap = {cuidador(), c1};
         }, {id("0874", kNome), id("0875", kNome)}},
        {"reception units within their places", [](TEstabelecimento &e, TFatosEstab &) {
             TUnidadeAcolhimento j = acolhimento("1", "10");
             j.sq_acolhimento = QStringLiteral("2");
             e.UnidadesAcolhimento = {acolhimento("0", "15"), j};
         }, {}},
        {"reception units over or without places", [](TEstabelecimento &e, TFatosEstab &) {
             // One step past the limits of the case before. Type 0 admits 1 to 15 places, so 0 and
             // 16 raise 0888 each; type 1 admits 10 at most, so 11 raises 0889.
             TUnidadeAcolhimento j = acolhimento("1", "11");
             j.sq_acolhimento = QStringLiteral("2");
             e.UnidadesAcolhimento = {acolhimento("0", "0"), acolhimento("0", "16"), j};
         }, {id("0888", QStringLiteral("UA CENTRO")), id("0888", QStringLiteral("UA CENTRO")),
             id("0889", QStringLiteral("UA CENTRO"))}},
        {"a regional reception unit", [](TEstabelecimento &e, TFatosEstab &) {
             // v is copied after the unit is made regional, so both are. Only number 2 has a
             // municipality tied to it, and the single 0896 belongs to number 1.
             TUnidadeAcolhimento u = acolhimento("0", "10");
             u.st_unidade_regional = QStringLiteral("S");
             TUnidadeAcolhimento v = u;
             v.sq_acolhimento = QStringLiteral("2");
             TUnidRegional_Unid_Acol m;
             m.sq_acolhimento = QStringLiteral("2");
             m.co_municipio = QStringLiteral("350950");
             e.UnidadesAcolhimento = {u, v};
             e.UnidRegionaisAcolhimento = {m};
         }, {id("0896", QStringLiteral("UA CENTRO"))}},
        {"a reception unit without its professional's data nor reference", [](TEstabelecimento &e, TFatosEstab &) {
             // Rows come unit by unit: the first lacks its e-mail (0894) and names an unknown
             // reference (0895). In the second the occupation has its code but nothing after the
             // dash, which also counts as missing data (0894).
             TUnidadeAcolhimento u = acolhimento("0", "10");
             u.no_email.clear();
             u.co_volk_referencia = QStringLiteral("7654321");
             TUnidadeAcolhimento d = acolhimento("0", "10");
             d.DescricaoCbo = QStringLiteral("225125 - ");
             e.UnidadesAcolhimento = {u, d};
         }, {id("0894", QStringLiteral("UA CENTRO")), id("0895", QStringLiteral("UA CENTRO")),
             id("0894", QStringLiteral("UA CENTRO"))}},
        {"psychosocial care as beds 84 say", [](TEstabelecimento &e, TFatosEstab &f) {
             e.tp_unid_id = QStringLiteral("70");
             f.QtdLeitos84Wux = 5;
             e.AtencaoPsicossocial = {psicossocial("5")};
         }, {}},
        {"psychosocial care of another kind", [](TEstabelecimento &e, TFatosEstab &f) {
             // The type of the fixture is kept instead of 70, which raises 0898 for each of the
             // two entries. The first also differs from the beds (4 against 5) and has no
             // telephone, hence its two further rows.
             f.QtdLeitos84Wux = 5;
             TAtencaoPsicossocial a = psicossocial("4");
             a.telefone.clear();
             e.AtencaoPsicossocial = {a, psicossocial("5")};
         }, {id("0900", kNome), id("0898", kNome), id("0897", kNome), id("0898", kNome)}},
        {"residential regimes within their places", [](TEstabelecimento &e, TFatosEstab &) {
             e.RegimeResidencial = {regime("1", "16"), regime("1", "30"), regime("0", "15")};
         }, {}},
        {"residential regimes outside their places", [](TEstabelecimento &e, TFatosEstab &) {
             // Each value lies just outside a range: module 1 takes 16 to 30 places and refuses 15
             // and 31, module 0 takes 1 to 15 and refuses 0 and 16. That makes four rows 0914.
             e.RegimeResidencial = {regime("1", "15"), regime("1", "31"), regime("0", "0"), regime("0", "16")};
         }, {id("0914", QStringLiteral("JOSE COORDENADOR")), id("0914", QStringLiteral("JOSE COORDENADOR")),
             id("0914", QStringLiteral("JOSE COORDENADOR")), id("0914", QStringLiteral("JOSE COORDENADOR"))}},
        {"a residential regime missing its data", [](TEstabelecimento &e, TFatosEstab &) {
             // Six things are wrong, and six rows come out: regional without municipalities, two
             // empty workloads and three references that are empty or unknown. The copy d has the
             // same defects but is deactivated, so it doubles none of them.
             TRegimeResidencial r = regime("0", "10");
             r.st_unidade_regional = QStringLiteral("S");
             r.CargaHorariaTotal.clear();
             r.CargaHorariaCapsReferencia.clear();
             r.co_volk_hosp_geral_ref = QStringLiteral("7654321");
             r.co_volk_unid_basica_ref.clear();
             r.co_volk_caps_ref = QStringLiteral("1234561");
             TRegimeResidencial d = r;
             d.dt_desativacao = QStringLiteral("01/01/2014");
             e.RegimeResidencial = {r, d};
         }, {id("0910", QStringLiteral("JOSE COORDENADOR")), id("0907", kNome), id("0908", kNome),
             id("0909", QStringLiteral("JOSE COORDENADOR")), id("0915", QStringLiteral("JOSE COORDENADOR")),
             id("0916", QStringLiteral("JOSE COORDENADOR"))}},
    };
    // The bases that the centrals of the cases refer to, under seq_base 1 like their
    // seq_base_central. 9999999999999 is left out on purpose for the cases that expect 0833.
    executa(QStringList{
        QStringLiteral("insert into nprax083 (unidade_id, seq_base, cd_subtipo) values ('4100010000001', '1', '001')"),
        QStringLiteral("insert into nprax083 (unidade_id, seq_base, cd_subtipo) values ('3509500000001', '1', '003')"),
    });
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Built anew in each turn, because muda alters both objects and a leftover would raise
        // rows in the next case.
        TEstabelecimento e = fixture();
        TFatosEstab fatos;
        caso.muda(e, fatos);
        const TContextoEstab c = roda(e, fatos);
        // Looked at apart from the rows, since a check that fails midway may keep the rows it had
        // gathered and could still match the list.
        EXPECT_FALSE(c.r.Falhou) << c.r.Falha.toStdString();
        EXPECT_EQ(codigos(c.r), caso.esperado);
    }
}

TEST_F(RegrasUnidadesTest, TheSectionsRecordTheFactsThatLaterSectionsRead)
{
    TEstabelecimento e = fixture();
    e.ServicosEspecializados = {servico("103", "009")};
    TSamu semPlaca = unidade();
    semPlaca.co_placa.clear();
    semPlaca.nu_embarca_marinha.clear();
    semPlaca.co_prefixo_aeronave.clear();
    semPlaca.unidade_id_central = QStringLiteral("4100010000001");
    semPlaca.seq_base_central = QStringLiteral("1");
    e.Samu = {semPlaca};
    // The competence is 09/2015: the first incentive began months before it, the second begins in
    // it.
    e.Incentivos82 = {incentivo("8230", "01/2015", "12/2015", ""), incentivo("8208", "09/2015", "12/2015", "")};
    e.ResidenciasTerapeuticas = {residencia("", "01/01/2010")};
    e.UnidadesAcolhimento = {acolhimento("1", "10")};
    e.AtencaoPsicossocial = {psicossocial("3"), psicossocial("7")};
    e.RegimeResidencial = {regime("0", "10")};
    TEquipe equipe;
    equipe.tp_equipe = QStringLiteral("01");
    e.Equipes = {equipe, equipe};
    TFatosEstab fatos;
    // Set beforehand so that finding them false afterwards proves that they were cleared. The
    // establishment even has two teams of type 01, so the flags are read as they stand before any
    // team is gone through.
    fatos.PossuiEquipeTipo01 = fatos.PossuiEquipeTipo47 = fatos.PossuiEquipeTipo50a54 = true;
    const TContextoEstab c = roda(e, fatos);
    // The placeholders of service 103/009 stay in the work copy and make
    // the unit identified.
    EXPECT_EQ(c.est.Samu.first().co_placa, QStringLiteral("XXX"));
    // The activation date was filled in, so the placeholder overwrites a value here and does not
    // merely complete an empty field.
    EXPECT_EQ(c.est.Samu.first().data_ativ, QStringLiteral("XXX"));
    EXPECT_TRUE(c.f.PossuiSamuAtivo);
    EXPECT_TRUE(c.f.PossuiSamuCentral);
    EXPECT_TRUE(c.f.PossuiIncentivo8230);
    EXPECT_FALSE(c.f.PossuiIncentivo8208); // starts in the competence: not strictly in force
    EXPECT_TRUE(c.f.PossuiResidencia);
    EXPECT_TRUE(c.f.PossuiResidenciaSemSrt);
    // An empty type is recorded as missing, not read as type 0.
    EXPECT_FALSE(c.f.PossuiResidenciaSrt0);
    EXPECT_TRUE(c.f.PossuiUAInfantoJuvenil);
    EXPECT_FALSE(c.f.PossuiUAAdulto);
    // The entries have 3 and 7 places; the fact holds the 7 of the second, not their sum of 10.
    EXPECT_EQ(c.f.QtdVagasAcolNoturno, 7);
    EXPECT_TRUE(c.f.PossuiRegimeResidencial);
    // The team loop starts with its flags cleared and the manager loaded.
    EXPECT_FALSE(c.f.PossuiEquipeTipo01);
    EXPECT_FALSE(c.f.PossuiEquipeTipo47);
    EXPECT_FALSE(c.f.PossuiEquipeTipo50a54);
    EXPECT_EQ(c.gestor.cod_mun.trimmed(), QStringLiteral("355030"));

    // A unit without identification, after one that has it.
    e = fixture();
    TSamu outra = unidade();
    outra.co_placa.clear();
    outra.nu_embarca_marinha.clear();
    outra.co_prefixo_aeronave.clear();
    e.Samu = {unidade(), outra};
    // The second unit still has its chassis and activation date, which do not identify it. The
    // fact ends false although the first unit is identified, so one unit's identification does not
    // stand for the others.
    EXPECT_FALSE(roda(e).f.PossuiSamuAtivo);
}

TEST_F(RegrasUnidadesTest, ADateThatIsNoDateLeavesTheEstablishmentNotConsistent)
{
    // The whole check through the driver: with a date that converts the
    // establishment becomes consistent; with one that does not, the check
    // fails and the establishment stays changed.
    executa(QStringLiteral("insert into lprax066 (unidade_id, seq_contrato, nm_referencia, vigencia_final) "
                           "values ('%1', 1, 'CONVENIO 1', '01/01/2010')").arg(QLatin1String(kUnidade)));
    // Read after the insert, so that the contract comes from the base; the size asserted next
    // guards the first() used in the loop.
    TEstabelecimento e = fixture();
    ASSERT_EQ(e.Contratos.size(), 1);
    TArraytrprax02 r = regras(e);
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();

    for (const char *data : {"31/02/2010", ""}) {
        SCOPED_TRACE(data);
        e.Contratos.first().vigencia_final = QLatin1String(data);
        r = regras(e);
        // A failed check must not pass for one without criticisms: TemCritica is false here too,
        // so a caller has to read Falhou as well.
        EXPECT_TRUE(r.Falhou);
        EXPECT_FALSE(r.TemCritica);
    }
    TEstabelecimento semTipo = fixture();
    // Without a type the rule depends on the activation date, and an empty one cannot be compared
    // with 22/08/2012. The contract read from the base still has its good date, so the failure
    // comes from the residence.
    semTipo.ResidenciasTerapeuticas = {residencia("", "")};
    EXPECT_TRUE(regras(semTipo).Falhou);
}

TEST_F(RegrasUnidadesTest, AFailedLookUpOfTheCareUnitsEndsTheCheck)
{
    TEstabelecimento e = fixture();
    TSamu u = unidade();
    u.unidade_id_central = QStringLiteral("9999999999999");
    u.seq_base_central = QStringLiteral("1");
    TSamu v = u;
    v.co_placa = QStringLiteral("DEF5678");
    // Two units with a central, and a reception unit with 0 places that would raise 0888. One
    // message and no row therefore show that the check stopped at the first look-up, without
    // trying the second unit or a later section.
    e.Samu = {u, v};
    TUnidadeAcolhimento a = acolhimento("0", "0");
    e.UnidadesAcolhimento = {a};
    // The connection is closed around the drop because Firebird may refuse to drop a table that is
    // in use.
    desconecta();
    executa(QStringLiteral("drop table nprax083"));
    conecta();
    exibidas.clear();
    TArraytrprax02 r = regras(e);
    EXPECT_TRUE(r.Falhou);
    EXPECT_EQ(codigos(r), QStringList());
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_TRUE(exibidas.first().texto.contains(QLatin1String("nprax083")));

    // The reception unit's rows before its reference look-up are kept.
    e.Samu.clear();
    desconecta();
    executa(QStringLiteral("drop table lprax057"));
    conecta();
    exibidas.clear();
    // nprax083 is still missing, so the check gets as far as the reception units only because the
    // emergency units were removed above.
    r = regras(e);
    EXPECT_TRUE(r.Falhou);
    EXPECT_EQ(codigos(r), QStringList{id("0888", QStringLiteral("UA CENTRO"))});
    ASSERT_EQ(exibidas.size(), 1);
    EXPECT_TRUE(exibidas.first().texto.contains(QLatin1String("lprax057")));
}
