// The establishment warning rules over the fixture establishment: the
// fixture raises no warning; each case changes it (in memory, or with rows
// around the run) and names the rows raised, in order, as
// "code|section|identification".
#include "RegrasFixture.h"

#include "uAdvertenciasEstab.h"
#include "uRegras.h"

#include "FbDatabase.h"

#include <QDate>
#include <QProgressBar>

#include <functional>
#include <vector>

namespace {

// The name that n() expects in the identification part of a row. It has to equal the trade name of
// the fixture establishment, so a change of that name in the fixture data must be repeated here.
// The case that renames the establishment can't use it and spells its own name through l().
const QString kNome = QStringLiteral("HOSPITAL MUNICIPAL SAO JOSE");

// Keeps the rows in the order they were raised and keeps repeats, so comparing two of these lists
// checks order and count as well as content: the case of two residences expects 0879 twice. The
// other columns of a row are left out here, and confere compares them one by one.
QStringList linhas(const TArraytrprax05 &r)
{
    QStringList l;
    for (const TTRPRAX05 &a : r.Registros)
        l << a.ocorrencia + QLatin1Char('|') + a.campo + QLatin1Char('|') + a.identifica;
    return l;
}

// A row identified by the establishment's trade name.
QString n(const char *codigo, const QString &campo)
{
    // The code is plain ASCII and can go through fromLatin1. The section comes as a QString
    // because some sections carry accents, such as "Alvará", and the bytes of a UTF-8 literal read
    // as Latin-1 would give two wrong characters for each accented one.
    return QString::fromLatin1(codigo) + QLatin1Char('|') + campo + QLatin1Char('|') + kNome;
}

// For rows identified by something other than the trade name: a member, a team, a service, a
// description or a fixed text. l("0974", "Serviços", "SERV:103 CLASS:004") gives
// "0974|Serviços|SERV:103 CLASS:004". The identification is compared whole, so blanks inside it or
// at its end count.
QString l(const char *codigo, const QString &campo, const QString &identifica)
{
    return QString::fromLatin1(codigo) + QLatin1Char('|') + campo + QLatin1Char('|') + identifica;
}

// The record holds its dates as text with the day first, so 5 March 2020 becomes "05/03/2020". The
// capitals in MM matter: in a Qt format, mm stands for minutes.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The defaults describe a service of characteristic 1 that is not offered to WUX, which keeps the
// equipment warnings of service 114 away unless a case asks for them. The description is derived
// from the code, so servico("114", "001", "1") is later identified as "114-SERVICO 114". Passing
// "2" as the last argument takes 114 out of the equipment rule altogether.
TSrvEspecializado servico(const char *s, const char *c, const char *ambwux = "0", const char *caract = "1")
{
    TSrvEspecializado x;
    x.codservico = QString::fromLatin1(s);
    x.cod_class = QString::fromLatin1(c);
    x.DescricaoServico = QStringLiteral("SERVICO ") + x.codservico;
    x.cod_caract = QString::fromLatin1(caract);
    x.d_ambwux = QString::fromLatin1(ambwux);
    x.d_hospwux = QStringLiteral("0");
    return x;
}

// The second argument decides whose care it is: the cases use "01" for WUX and "02" for other
// care. The first is the kind of care, where "01" is what the inpatient cases pass. Swapping the
// two gives another valid pair, ("02", "01") against ("01", "02"), so a mistake here does not show
// by itself.
TAtendimentoPrestado atendimento(const char *codatprest, const char *conven)
{
    TAtendimentoPrestado a;
    a.codatprest = QString::fromLatin1(codatprest);
    a.cod_conven = QString::fromLatin1(conven);
    return a;
}

// The three middle arguments follow the order existing, in use, for WUX. Quantities are text, as
// in the record, so "0" means a row that is present with no equipment behind it. The type matters
// for the pair of cases on equipment 75, where a second row of type "8" turns 0639 into 0643.
TEquipamento equipamento(const char *cod, const char *exist, const char *uso, const char *wux, const char *tipo = "1")
{
    TEquipamento e;
    e.cod_equip = QString::fromLatin1(cod);
    e.qtde_exist = QString::fromLatin1(exist);
    e.qtde_uso = QString::fromLatin1(uso);
    e.ind_wux = QString::fromLatin1(wux);
    e.codTpEquip = QString::fromLatin1(tipo);
    return e;
}

// What counts is the difference between the two quantities: leito("01", "10", "5") leaves five
// beds outside WUX, while "10" and "10" leave none and raise 0505 when other care is given. The
// existing quantity has a limit of its own: 201 beds raise 0507 and 200 do not.
TLeito leito(const char *cod, const char *exist, const char *wux)
{
    TLeito x;
    x.cod_leito = QString::fromLatin1(cod);
    x.qtde_exist = QString::fromLatin1(exist);
    x.qtde_wux = QString::fromLatin1(wux);
    return x;
}

// The numbers are stored exactly as given, without padding. That lets a case pass "12345" against
// the maintainer's "000000012345" and expect the two to be taken as the same account. Three empty
// texts make an account that exists but is blank, which is not the same as having no account.
TContaCorrente contaBancaria(const char *banco, const char *agencia, const char *numero)
{
    TContaCorrente x;
    x.cod_banco = QString::fromLatin1(banco);
    x.num_agenc = QString::fromLatin1(agencia);
    x.conta_cc = QString::fromLatin1(numero);
    return x;
}

// Two formats meet here. The competences inicio and fim are written month first, "01/2015", while
// the validity limits are written year first, "201501". An empty validity, the default, sets no
// limit to compare with. The description is derived from the code, so habilitacao("2401", ...) is
// expected in the rows as "HABILITACAO 2401".
THabilitacao habilitacao(const char *codigo, const char *inicio, const char *fim, const char *vigIni = "",
                         const char *vigFim = "")
{
    THabilitacao h;
    h.co_habilitacao = QString::fromLatin1(codigo);
    h.ds_habilitacao = QStringLiteral("HABILITACAO ") + h.co_habilitacao;
    h.cmpt_inicial = QString::fromLatin1(inicio);
    h.cmpt_final = QString::fromLatin1(fim);
    h.vigencia_ini = QString::fromLatin1(vigIni);
    h.vigencia_fim = QString::fromLatin1(vigFim);
    return h;
}

// The second argument says who manages the programme: the cases named as state-managed pass "1"
// and the others "2". gestao("01", "1") alone is enough to raise 0481, because the fixture has no
// service 100.
TGestao gestao(const char *prog, const char *estMun)
{
    TGestao g;
    g.cod_prog = QString::fromLatin1(prog);
    g.ind_EstMun = QString::fromLatin1(estMun);
    return g;
}

// Holds the sub-type part alone. The five-digit codes in the case names join it to the unit type:
// 72003 is tp_unid_id "72" together with subtipo("003"), so a case has to set both.
TSubTipoUnidade subtipo(const char *cd)
{
    TSubTipoUnidade s;
    s.cd_subtipo = QString::fromLatin1(cd);
    return s;
}

// The team belongs to municipality 355030 unless told otherwise, the same one the fixture's postal
// code is registered under. The reference name is built from the type, and rows about a member put
// it before the member's name: "EQUIPE 70-JOSE MAIS MEDICOS".
TEquipe equipe(const char *tipo, const char *munic = "355030")
{
    TEquipe t;
    t.cod_mun = QString::fromLatin1(munic);
    t.tp_equipe = QString::fromLatin1(tipo);
    t.nm_referencia = QStringLiteral("EQUIPE ") + t.tp_equipe;
    return t;
}

// By default the member belongs to the minimum team, is in neither doctor programme (both flags
// are "2") and has an identity that none of the rows inserted here uses. A case that needs a
// look-up to succeed must pass the identity that its row was inserted with.
TProfEquipe membro(const char *nome, const char *cbo, const char *minima = "1", const char *profId = "0000099999999999")
{
    TProfEquipe m;
    m.cod_mun = QStringLiteral("355030");
    m.nome_prof = QString::fromLatin1(nome);
    m.cod_cbo = QString::fromLatin1(cbo);
    m.fl_equipeminima = QString::fromLatin1(minima);
    m.prof_id = QString::fromLatin1(profId);
    // The CPF is the last 11 of the 16 digits of the identity: "0000022233344455" gives
    // "22233344455", the nu_cpf inserted in nprax096. A shorter identity would give a shorter CPF
    // that matches no row, and the case would then test something else.
    m.cpf_prof = m.prof_id.mid(5, 11);
    m.FlProvab = QStringLiteral("2");
    m.FlMaisMedicos = QStringLiteral("2");
    return m;
}

// A maintainer that raises nothing when attached as it is, which a case of its own confirms. Cases
// start from it and spoil one or a few fields, so the rows raised can be put down to those fields.
// Its postal code 01002020 is one of those that SetUp registers for 355030, and its bank, agency
// and account are all filled in.
TMantenedora mantenedora()
{
    TMantenedora m;
    m.cnpj_mant = QStringLiteral("46395000000139");
    m.cod_banco = QStringLiteral("104");
    m.num_agenc = QStringLiteral("0238");
    m.conta_cc = QStringLiteral("000000012345");
    m.cod_cep = QStringLiteral("01002020");
    m.cod_mun = QStringLiteral("355030");
    m.co_natureza_jur = QStringLiteral("1031");
    return m;
}

// One change and the rows it should raise. The last two members have defaults, so a case that
// works in memory alone can stop after esperado. antes and depois are SQL run around the check.
// The cases of one test share a database, so depois has to undo antes completely or the rows leak
// into the cases below it.
struct Caso {
    const char *nome;
    // A std::function and not a plain function pointer, because many cases capture local helpers
    // and dates of the test that lists them.
    std::function<void(TEstabelecimento &)> altera;
    QStringList esperado;
    QStringList antes = {};
    QStringList depois = {};
};

} // namespace

// Adds to the rules fixture the rows these warnings look up, and the loop that runs a table of
// cases. The tests below, and the failure tests that derive from it, start from the same loaded
// data.
class AdvertenciasEstabTest : public RegrasTest {
protected:
    void SetUp() override
    {
        RegrasTest::SetUp();
        // A fatal failure in the SetUp of the base class leaves that function but not this one.
        // Without this return, the lines below would go on to use connections that may not have
        // been opened.
        if (HasFatalFailure())
            return;
        executaArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/advertencias.sql"));
        // The postal codes of the fixture establishment and of its maintainer.
        db::Transaction tr(&dm->ibDbCep);
        // The postal codes are reached through ibDbCep, a connection of its own, so they need a
        // transaction on it and cannot be put in with the rows of the SQL file above.
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        // Two postal codes belong to the municipality of the establishment and one, 13010000, to
        // 350950. That gives the cases three outcomes: 13010000 is found in the wrong place
        // (0361), 99999999 is not found at all (0361 and 0362), and an empty code raises 0362
        // alone. Registering 99999999 here would break the second.
        for (const char *sql : {"insert into lprax001 (cod_cep, uf, cod_mun) values ('01301000', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('01002020', 'SP', '355030')",
                                "insert into lprax001 (cod_cep, uf, cod_mun) values ('13010000', 'SP', '350950')"}) {
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        // Until the commit the rows are invisible to other transactions, so the look-ups made by
        // the rules would find no postal code and nearly every case would gain rows.
        tr.commit();
    }

    // The flag true asks for the run of a single establishment. The batch run, with false, also
    // drives a progress bar and is exercised in a test of its own.
    TArraytrprax05 advertencias(const TEstabelecimento &e) { return AdverteRegrasEstabelecimento(e, true); }

    // Each case on a copy of the fixture as loaded before any case ran.
    void confere(const std::vector<Caso> &casos)
    {
        const TEstabelecimento base = fixture();
        // If the fixture did not load, the record would be blank and every comparison below would
        // be about nothing. ASSERT leaves this function at once, which Google Test allows because
        // the function returns void.
        ASSERT_EQ(base.unidade_id, QString::fromLatin1(kUnidade));
        for (const Caso &c : casos) {
            // Adds the name of the case to each failure reported until the end of this turn of the
            // loop. The expectations are shared by all cases, so without it a failure would not
            // say which one it belongs to.
            SCOPED_TRACE(c.nome);
            if (!c.antes.isEmpty())
                executa(c.antes);
            // The rows of antes are already in the database here, yet the record was read before
            // them. A case with antes therefore tests what the rules look up for themselves, not
            // what was loaded into the record.
            TEstabelecimento e = base;
            c.altera(e);
            // From here on the checks are EXPECT and not ASSERT. A case that fails still reaches
            // its depois, so the next case finds the database as it should be and one fault does
            // not show up as many.
            const TArraytrprax05 r = advertencias(e);
            EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
            EXPECT_EQ(linhas(r), c.esperado);
            // The flag and the list are filled separately in the result, so they are checked
            // against each other: the flag must be set exactly when rows are expected.
            EXPECT_EQ(r.TemAdvertencia, !c.esperado.isEmpty());
            for (const TTRPRAX05 &a : r.Registros) {
                // What holds for each row, whatever its code: it carries the identifier of the
                // establishment, the basic module and status 1. unidade_no stays empty; Qt treats
                // a null and an empty QString as equal, so either passes.
                EXPECT_EQ(a.unidade_id, e.unidade_id);
                EXPECT_EQ(a.nome_mod, QStringLiteral("MOD_BAS"));
                EXPECT_EQ(a.status, QStringLiteral("1"));
                EXPECT_EQ(a.unidade_no, QString());
            }
            // Runs after the comparison, whether it passed or not, and before the next case loads
            // its own rows.
            if (!c.depois.isEmpty())
                executa(c.depois);
        }
    }
};

// The ground for all the other tests: they list the rows a change adds, which works if the
// unchanged record adds none. When this test fails, look at the fixture data first, since the
// failures of the others will mostly follow from it.
TEST_F(AdvertenciasEstabTest, TheFixtureEstablishmentRaisesNoWarning)
{
    const TEstabelecimento e = fixture();
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    const TArraytrprax05 r = advertencias(e);
    // Checked apart from the list because a check that ended early could also come back without
    // rows. An empty list proves the rules were passed only together with this.
    EXPECT_FALSE(r.Falhou) << r.Falha.toStdString();
    EXPECT_FALSE(r.TemAdvertencia);
    EXPECT_EQ(linhas(r), QStringList());
}

TEST_F(AdvertenciasEstabTest, TheListSectionsRaiseTheirWarnings)
{
    // A cooperative establishment of the base (volk 0000001) with a link of
    // CBO 131205 and one of 515105 of the professional 0000000000000001; a
    // cooperative outside the base in the national list; the national
    // programme lists; a team of another municipality; a teaching hospital.
    estabelecimento(QStringLiteral("3550300000001"), QStringLiteral("1"));
    // The occupation is put in before the links below that refer to it. Agents are members of CBO
    // 515105 in several cases.
    ocupacao(QStringLiteral("515105"));
    // These rows stay for the whole test, so they are keyed to identities that the unchanged
    // record does not use. The CPFs return in membro() as the last digits of an identity:
    // 22233344455 and 44455566677 are the programme doctors, 33344455566 is the member already in
    // a team of 350950. 7777777 is a teaching hospital until 209912, which concerns a case once it
    // takes over that volk.
    executa(QStringList{
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) values "
                       "('3550300000001', '0000000000000001', '131205', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) values "
                       "('3550300000001', '0000000000000001', '515105', '010101', 'S', '1')"),
        QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo, nome_fanta) values "
                       "('355030', '0000002', '225125', 'COOPERATIVA DOIS')"),
        QStringLiteral("insert into nprax096 (nu_cpf, co_municipio, perfil) values ('22233344455', '350950', 'CRM-SP')"),
        QStringLiteral("insert into nprax089 (nu_cpf, co_municipio, perfil) values ('44455566677', '355030', 'CRM-SP')"),
        QStringLiteral("insert into lprax048 (cod_mun, volk, nome_fanta, cod_cbo, cpf_prof) values "
                       "('350950', '0000099', 'UBS CAMPINAS', '225142', '33344455566')"),
        QStringLiteral("insert into lprax049 (volk, portaria, cmpt_inicial, cmpt_final) values "
                       "('7777777', 'PT 1', '201501', '209912')"),
    });
    // Two clocks are at work in this table. Licences, dismissals and administration contracts are
    // measured from today, so their dates are computed from this one value. Habilitations,
    // contractual rules and goals are measured from the competence of the base, 09/2015, and have
    // fixed dates that do not age.
    const QDate hoje = QDate::currentDate();
    const auto cooperativa = [](const char *coop, const char *cbo) {
        TCooperativa x;
        x.coop_id = QString::fromLatin1(coop);
        x.cbo = QString::fromLatin1(cbo);
        return x;
    };
    // The cases pass either an empty text or a single blank as the e-mail, and both are expected
    // to count as not given.
    const auto residencia = [](const char *email, const char *telefone) {
        TResidenciaTerapeutica r;
        r.no_email = QString::fromLatin1(email);
        r.telefone = QString::fromLatin1(telefone);
        return r;
    };
    // A team whose one member has left on the given day. She is outside the minimum team, so the
    // date is what decides: one month ago raises 0685, two months ago 0686, and 20 days ago
    // nothing.
    const auto desligado = [](const QDate &d) {
        TEquipe t = equipe("16");
        TProfEquipe m = membro("MARIA DESLIGADA", "223505", "0");
        m.dt_desligamento = data(d);
        t.Profissionais << m;
        return t;
    };
    // Builds a type 04 team with the given numbers of nurses (223505) and agents (515105). All are
    // added with the same default identity, so the rule has to count members and not distinct
    // people. With one nurse, 13 agents raise 0805, 3 raise 0806 and 4 are accepted; with no nurse
    // a single agent already raises 0805.
    const auto agentes = [](int enfermeiros, int quantos) {
        TEquipe t = equipe("04");
        for (int i = 0; i < enfermeiros; ++i)
            t.Profissionais << membro("ENFERMEIRA", "223505");
        for (int i = 0; i < quantos; ++i)
            t.Profissionais << membro("AGENTE", "515105");
        return t;
    };
    // Every contract gets the same CNPJ, and the rows are identified by it. In a case with several
    // contracts, the code and the order are therefore all that tells the rows apart.
    const auto historico = [](const QDate &fim) {
        THistoricoContratos h;
        h.nu_cnpj_adm = QStringLiteral("11222333000181");
        h.dt_vigencia_final = data(fim);
        return h;
    };
    // The identification of all the 2401 cases. Seen from 09/2015, an end in 10/2015 is next month
    // (1159) and one in 11/2015 is two months away (1160). An end in 12/2015 raises neither, which
    // leaves the validity case with its own two rows. An end in 09/2015 itself counts as no longer
    // in force, so its start before the validity is not reported.
    const QString hab2401 = QStringLiteral("HABILITACAO 2401");
    const QString equip = QStringLiteral("Falta Equip. Equipo");
    // A private establishment (sphere 04) that is sound otherwise: a private
    // legal nature, and the contract that its WUX care under management
    // programmes asks for.
    const auto privado = [](TEstabelecimento &e) {
        e.cod_esfadm = QStringLiteral("04");
        e.co_natureza_jur = QStringLiteral("2062");
        // A contract with no field filled in is enough here: the cases need one to be present.
        // Without it the private establishment would also raise 0473.
        e.Contratos = {TContrato()};
    };
    // Many of these functions capture the locals above by reference, so the table must be used
    // before the test returns. Where a case lists several rows, their order is that of the rules,
    // not of the fields changed. The first two cases hang on the first eight digits of the CNPJ:
    // 46395001 differs from the maintainer's 46395000, while 46395000999999 shares it.
    const std::vector<Caso> casos = {
        {"CNPJ of another root than the maintainer's", [](TEstabelecimento &e) { e.cnpj = QStringLiteral("46395001000100"); },
         {n("0082", QStringLiteral("CNPJ/CNPJ Mant"))}},
        {"CNPJ of the maintainer's root", [](TEstabelecimento &e) { e.cnpj = QStringLiteral("46395000999999"); }, {}},
        {"private establishment without licence", [&](TEstabelecimento &e) { privado(e); },
         {n("0083", QStringLiteral("Alvará"))}},
        {"licence valid until yesterday",
         [&](TEstabelecimento &e) {
             // A licence number is given, so what raises 0083 here is the date alone. Together
             // with the next case it fixes the limit: a licence is over the day after its last
             // day.
             privado(e);
             e.num_alvara = QStringLiteral("123");
             e.dt_val_lic_sani = data(hoje.addDays(-1));
         },
         {n("0083", QStringLiteral("Alvará"))}},
        {"licence valid until today",
         [&](TEstabelecimento &e) {
             // The last day still counts as valid. A comparison that took today as expired would
             // pass the case above and fail this one.
             privado(e);
             e.num_alvara = QStringLiteral("123");
             e.dt_val_lic_sani = data(hoje);
         },
         {}},
        {"cooperatives: of the base with and without the CBO, outside the base with and without it",
         [&](TEstabelecimento &e) {
             // Traced one by one: 0000001 is in the base and has a link of 131205, so nothing; it
             // has none of 225125, so 0509; 0000002 is not in the base but the national list gives
             // it 225125, so nothing; 0000003 is in neither, so 0509. The two rows keep the order
             // of the list.
             e.Cooperativas = {cooperativa("0000001", "131205"), cooperativa("0000001", "225125"),
                               cooperativa("0000002", "225125"), cooperativa("0000003", "225125")};
         },
         {l("0509", QStringLiteral("Cooperativa"), QStringLiteral("VOLK Coop:0000001CBO Coop:225125")),
          l("0509", QStringLiteral("Cooperativa"), QStringLiteral("VOLK Coop:0000003CBO Coop:225125"))}},
        {"two residences without the professional's e-mail",
         [&](TEstabelecimento &e) { e.ResidenciasTerapeuticas = {residencia("", "11 5555"), residencia(" ", "11 5556")}; },
         {n("0879", QStringLiteral("Residência")), n("0879", QStringLiteral("Residência")),
          n("0005", QStringLiteral("Profissional")), n("0571", QStringLiteral("Estabelecimento"))}},
        {"a residence without the professional's telephone in a type outside the list",
         [&](TEstabelecimento &e) {
             // The e-mail is given this time, so 0879 is gone and the telephone alone is at fault.
             // Type 02 would bring 0491 of its own, as the other table shows, and service 101
             // keeps it away.
             e.tp_unid_id = QStringLiteral("02");
             e.ResidenciasTerapeuticas = {residencia("a@b.br", "")};
             e.ServicosEspecializados = {servico("101", "001"), servico("115", "001")};
         },
         {n("0880", QStringLiteral("Residência"))}},
        {"services 103/004, 103/009, 104/002 and 109/003",
         [](TEstabelecimento &e) {
             // Four service and class pairs, each with a code of its own. 103 appears twice to
             // show that the class takes part in the choice: class 004 gives 0974 and class 009
             // gives 0975.
             e.ServicosEspecializados = {servico("103", "004"), servico("103", "009"), servico("104", "002"),
                                         servico("109", "003")};
         },
         {l("0974", QStringLiteral("Serviços"), QStringLiteral("SERV:103 CLASS:004")),
          l("0975", QStringLiteral("Serviços"), QStringLiteral("SERV:103 CLASS:009")),
          l("1048", QStringLiteral("Serviços"), QStringLiteral("SERV:104 CLASS:002")),
          l("1155", QStringLiteral("Serviços"), QStringLiteral("SERV:109 CLASS:003"))}},
        {"service 114 offered to WUX without equipment 80 by an establishment without WUX care",
         [](TEstabelecimento &e) {
             // Two causes and two rows. The service is offered to WUX with no equipment 80 in the
             // record (0425), and with the care list emptied the establishment gives no WUX care
             // at all (0497).
             e.ServicosEspecializados = {servico("114", "001", "1")};
             e.AtendimentosPrestados.clear();
         },
         {l("0425", equip, QStringLiteral("114-SERVICO 114")), n("0497", QStringLiteral("Serviços"))}},
        {"service 114 offered to WUX with equipment 80 of no quantity and not for WUX, with WUX care",
         [](TEstabelecimento &e) {
             // A row of equipment 80 that holds nothing does not help: with a quantity of "0" it
             // still raises 0425, and as it is not marked for WUX it adds 0424. The care list is
             // left as it was, so 0497 does not come.
             e.ServicosEspecializados = {servico("114", "001", "1")};
             e.Equipamentos = {equipamento("80", "0", "0", "0")};
         },
         {l("0425", equip, QStringLiteral("114-SERVICO 114")), l("0424", equip, QStringLiteral("114-SERVICO 114"))}},
        {"service 114 of another characteristic", [](TEstabelecimento &e) {
             e.ServicosEspecializados = {servico("114", "001", "0", "2")};
         }, {}},
        {"a programme doctor of another municipality than the team's",
         [](TEstabelecimento &e) {
             // The identity gives CPF 22233344455, which nprax096 registers in 350950, the same
             // municipality the member names. The doctor is therefore in the programme; the
             // mismatch is with the team, which equipe() places in 355030.
             TEquipe t = equipe("70");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("1021", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70-JOSE MAIS MEDICOS"))}},
        {"a programme doctor outside the Federal District for a team in it",
         [](TEstabelecimento &e) {
             // The same doctor with the team in 530010. The municipalities still differ, and the
             // row expected is the same as in the case above.
             TEquipe t = equipe("70", "530010");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("1021", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70-JOSE MAIS MEDICOS"))}},
        {"a programme doctor of another municipality who has left the team",
         [&](TEstabelecimento &e) {
             TEquipe t = equipe("70");
             TProfEquipe m = membro("JOSE MAIS MEDICOS", "225142", "0", "0000022233344455");
             m.FlMaisMedicos = QStringLiteral("1");
             m.CoMunicipioMaisMedicos = QStringLiteral("350950");
             // The one difference from the case that raises 1021: a member who has left is not
             // compared with the team. Three days are also too few for the dismissal warnings, so
             // the list stays empty.
             m.dt_desligamento = data(hoje.addDays(-3));
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"four minimum-team members of one CBO in a type 41 team",
         [](TEstabelecimento &e) {
             // The first two members of a CBO are accepted and each further one is reported under
             // its own name. With four members the rows are for the third and the fourth, not one
             // row for the team.
             TEquipe t = equipe("41");
             for (const char *nome : {"UM", "DOIS", "TRES", "QUATRO"})
                 t.Profissionais << membro(nome, "225142");
             e.Equipes = {t};
         },
         {l("0827", QStringLiteral("Profissional"), QStringLiteral("TRES")),
          l("0827", QStringLiteral("Profissional"), QStringLiteral("QUATRO"))}},
        {"a member with the same CBO in a team of another municipality",
         [](TEstabelecimento &e) {
             // The identity gives CPF 33344455566, which lprax048 has in a team of 350950 with the
             // same CBO 225142. Both the CPF and the CBO have to stay equal to that row for 0087
             // to be raised.
             TEquipe t = equipe("01");
             t.Profissionais << membro("PEDRO EM CAMPINAS", "225142", "0", "0000033344455566");
             e.Equipes = {t};
         },
         {l("0087", QStringLiteral("Profissional"), QStringLiteral("PEDRO EM CAMPINAS"))}},
        {"complementary hours in an establishment that is not in the base",
         [](TEstabelecimento &e) {
             // The hours of type 01 are to be done at 0000009, which no row brings into the base.
             // That raises both codes: 0304, as there is no service 100, and 0305, as the member
             // has no link there.
             TEquipe t = equipe("02");
             TProfEquipe m = membro("ANA COMPLEMENTAR", "225125");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("01");
             ch.volk_chdifer = QStringLiteral("0000009");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("0304", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-ANA COMPLEMENTAR")),
          l("0305", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-ANA COMPLEMENTAR"))}},
        {"complementary hours where the member has a link but there is no service 100",
         [](TEstabelecimento &e) {
             // Here the hours point to 0000001, where the professional with this identity has
             // links. 0305 falls away and 0304 remains, which shows that the two are decided
             // separately.
             TEquipe t = equipe("02");
             TProfEquipe m = membro("MARIA COMPLEMENTAR", "225125", "1", "0000000000000001");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("01");
             ch.volk_chdifer = QStringLiteral("0000001");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {l("0304", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 02-MARIA COMPLEMENTAR"))}},
        {"an agent with a link of the CBO where she is in no team",
         [](TEstabelecimento &e) {
             // The identity is that of the professional linked to 3550300000001 as 515105. The
             // member's CBO is the same, so the link elsewhere without a team there is what 0177
             // reports.
             TEquipe t = equipe("03");
             t.Profissionais << membro("MARIA AGENTE", "515105", "1", "0000000000000001");
             e.Equipes = {t};
         },
         {l("0177", QStringLiteral("Profissional"), QStringLiteral("MARIA AGENTE"))}},
        {"the same agent with hours of type 02",
         [](TEstabelecimento &e) {
             // Differs from the case above by the hours alone. Type 02 is enough to silence 0177,
             // even though no other establishment is named in it.
             TEquipe t = equipe("03");
             TProfEquipe m = membro("MARIA AGENTE", "515105", "1", "0000000000000001");
             TVolkCHDiferenciada ch;
             ch.tp_chdifer = QStringLiteral("02");
             m.CHDiferenciadas << ch;
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"dismissed one month ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addMonths(-1))}; },
         {l("0685", QStringLiteral("Profissional"), QStringLiteral("MARIA DESLIGADA"))}},
        {"dismissed two months ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addMonths(-2))}; },
         {l("0686", QStringLiteral("Profissional"), QStringLiteral("MARIA DESLIGADA"))}},
        {"dismissed 20 days ago", [&](TEstabelecimento &e) { e.Equipes = {desligado(hoje.addDays(-20))}; }, {}},
        {"a team of sub-type 02 without a programme doctor",
         [](TEstabelecimento &e) {
             // The team has no member at all, so there is no programme doctor to find. The row
             // names the team alone, without a member after it.
             TEquipe t = equipe("70");
             t.co_sub_tipo_equipe = QStringLiteral("02");
             e.Equipes = {t};
         },
         {l("1158", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 70"))}},
        {"a team of sub-type 02 with a programme doctor",
         [](TEstabelecimento &e) {
             // Everything about this doctor has to agree or another row would appear: the flag is
             // on, CPF 44455566677 is in nprax089 for 355030, and the team is in 355030 as well.
             TEquipe t = equipe("70");
             t.co_sub_tipo_equipe = QStringLiteral("02");
             TProfEquipe m = membro("LUIZ PROVAB", "225142", "0", "0000044455566677");
             m.FlProvab = QStringLiteral("1");
             m.CoMunicipioProvab = QStringLiteral("355030");
             t.Profissionais << m;
             e.Equipes = {t};
         },
         {}},
        {"one nurse and 13 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 13)}; },
         {l("0805", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"one nurse and 3 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 3)}; },
         {l("0806", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"no nurse and one agent", [&](TEstabelecimento &e) { e.Equipes = {agentes(0, 1)}; },
         {l("0805", QStringLiteral("Equipe"), QStringLiteral("EQUIPE 04"))}},
        {"one nurse and 4 agents", [&](TEstabelecimento &e) { e.Equipes = {agentes(1, 4)}; }, {}},
        {"a teaching hospital without contract and of another activity",
         [](TEstabelecimento &e) { e.volk = QStringLiteral("7777777"); },
         {l("0529", QStringLiteral("Ativ Ensino"), QStringLiteral("Estabelecimento")),
          l("0219", QStringLiteral("Ativ Ensino"), QStringLiteral("Estabelecimento"))}},
        {"a teaching hospital with contract and teaching activity",
         [](TEstabelecimento &e) {
             // Taking over volk 7777777 makes the record one of the teaching hospitals of
             // lprax049. The case before shows the two rows that follow from it; the contract and
             // activity 05 given here answer both.
             e.volk = QStringLiteral("7777777");
             e.cod_ativ = QStringLiteral("05");
             e.Contratos = {TContrato()};
         },
         {}},
        {"habilitation 24 ending next month",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "10/2015", "201501")}; },
         {l("1159", QStringLiteral("Habilitação"), hab2401)}},
        {"habilitation 24 ending in two months",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "11/2015", "201501")}; },
         {l("1160", QStringLiteral("Habilitação"), hab2401)}},
        {"habilitation in force from before its validity and validity ending before it",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "12/2015", "201502", "201511")}; },
         {l("0477", QStringLiteral("Habilitação"), hab2401), l("0480", QStringLiteral("Habilitação"), hab2401)}},
        {"habilitation ending in the current competence is not in force",
         [](TEstabelecimento &e) { e.Habilitacoes = {habilitacao("2401", "01/2015", "09/2015", "201502")}; }, {}},
        {"contractual rule in force from before its validity",
         [](TEstabelecimento &e) {
             // The rule starts in 01/2015 and its validity in 201502, one month later, which
             // raises 0475. It ends in 12/2015, after the competence of the base, so it is in
             // force and gets compared.
             TRegraContratual r;
             r.co_regra = QStringLiteral("7108");
             r.ds_regra = QStringLiteral("REGRA 7108");
             r.cmpt_inicial = QStringLiteral("01/2015");
             r.cmpt_final = QStringLiteral("12/2015");
             r.vigencia_ini = QStringLiteral("201502");
             e.RegrasContratuais = {r};
         },
         {l("0475", QStringLiteral("Regra"), QStringLiteral("REGRA 7108"))}},
        {"administration contracts ending today, in 10, 45 and 90 days",
         [&](TEstabelecimento &e) {
             // Four contracts give three rows, so one of them is silent. The order of the
             // contracts runs from the nearest end to the farthest and the codes come out falling,
             // 1058 to 1056; shuffling the list would shuffle the rows.
             e.HistoricoContratos = {historico(hoje), historico(hoje.addDays(10)), historico(hoje.addDays(45)),
                                     historico(hoje.addDays(90))};
         },
         {l("1058", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181")),
          l("1057", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181")),
          l("1056", QStringLiteral("Gestão Metas"), QStringLiteral("11222333000181"))}},
        {"goal management in force from before its validity",
         [](TEstabelecimento &e) {
             // The same month of difference as in the contractual rule above, for goal management:
             // start 01/2015 against validity 201502. It shares its section name with the
             // administration contracts, so the code and the description tell them apart.
             TGestaoMetas g;
             g.ds_gestao = QStringLiteral("METAS 1");
             g.cmpt_inicial = QStringLiteral("01/2015");
             g.cmpt_final = QStringLiteral("12/2015");
             g.vigencia_ini = QStringLiteral("201502");
             e.GestoesMetas = {g};
         },
         {l("0479", QStringLiteral("Gestão Metas"), QStringLiteral("METAS 1"))}},
    };
    confere(casos);
}

TEST_F(AdvertenciasEstabTest, TheConclusionsRaiseTheirWarnings)
{
    const QString unidade = QString::fromLatin1(kUnidade);
    // The habilitations point to classes of 135: 2205 to 005, 2209 to 002, 2211 to 001 and 2208 to
    // 003, with one sequencial for each group. The warning comes when all groups are lacking. For
    // 2209, 999999 is absent but 131205 is at hand, so nothing is raised. For 2211 the first group
    // holds 131205 and 999999 and still counts as lacking. A shorter code such as 1312 matches as
    // a prefix of 131205.
    executa(QStringList{
        QStringLiteral("insert into nprax058 (ind_vinc, st_habilitado) values ('010000', 'S')"),
        // The professionals that the transplant habilitations require, by
        // group: 999999 and the prefix 99999 are nobody's occupation here.
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '005', 2, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '002', 3, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '002', 4, '131205')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '001', 2, '131205')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '001', 2, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '001', 3, '99999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', 9, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', 10, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', 11, '999999')"),
        QStringLiteral("insert into nprax093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', 12, '1312')"),
    });
    // The four values go into one arg call, which fills the places in a single pass. Besides
    // adding links, it puts back the 131205 link that the clinical director case deletes. The
    // transplant cases further down count on that link, so its values must keep it usable for
    // them.
    const auto comLink = [&](const char *cbo, const char *vinc, const char *wux) {
        return QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, statusmov) "
                              "values ('%1', '0000000000000001', '%2', '%3', '%4', '1')")
            .arg(unidade, QLatin1String(cbo), QLatin1String(vinc), QLatin1String(wux));
    };
    // Removes only the link that comLink added: the fixture's professional
    // keeps his own link of that occupation.
    const auto semLink = [&](const char *cbo, const char *vinc, const char *wux) {
        // Has to be called with the same three values as the comLink it undoes. The type of link
        // and the WUX mark are part of the condition for that reason: the occupation alone would
        // match more rows than the one added.
        return QStringLiteral("delete from lprax021 where unidade_id = '%1' and prof_id = '0000000000000001' and "
                              "cod_cbo = '%2' and ind_vinc = '%3' and tp_wux_nao_wux = '%4'")
            .arg(unidade, QLatin1String(cbo), QLatin1String(vinc), QLatin1String(wux));
    };
    // In force in 09/2015 and ending three months later, which is beyond the two months that the
    // ending warnings look at. With no validity given there is nothing to compare the start with
    // either, so a case using it sees the rows of its own rule alone.
    const auto vigente = [](const char *codigo) { return habilitacao(codigo, "01/2015", "12/2015"); };
    // Replaces the whole list, so the given maintainer is the one there is, whatever the fixture
    // had. It leaves the CNPJ of the establishment alone; a case that needs one sets it itself.
    const auto comMantenedora = [](TEstabelecimento &e, const TMantenedora &m) { e.Mantenedoras = {m}; };
    // An establishment of its own (dependency level 1), without maintaining
    // entity: a maintained one without a CNPJ of its own is warned of every
    // bank account it has, and compared with its maintainer's account.
    const auto individual = [](TEstabelecimento &e) {
        // The tie to a maintainer is held both as a CNPJ in the record and as the list of
        // maintainers, so both are emptied along with the level.
        e.nivel_dep = QStringLiteral("1");
        e.cnpj_mant.clear();
        e.Mantenedoras.clear();
    };
    // A CNPJ of the maintainer's root that no maintaining entity has.
    const QString cnpjProprio = QStringLiteral("46395000999999");
    // The blank at the end belongs to the identification that the rows carry. Trimming it would
    // break each case that compares with it, and estab below is a different text, not a shorter
    // way to write this one.
    const QString estabs = QStringLiteral("Estabelecimentos ");
    const QString estab = QStringLiteral("Estabelecimento");
    const QString servEsp = QStringLiteral("Serviço Esp");
    const QString hab = QStringLiteral("Habilit");
    // Each case changes as little as it can, and where the change would set off a second rule, the
    // case also supplies what keeps that rule quiet. The lines that look unrelated to the name of
    // a case are there for that; taking one out adds a row to the result.
    const std::vector<Caso> casos = {
        {"a habilitation in force without WUX care",
         [&](TEstabelecimento &e) {
             e.Habilitacoes = {vigente("1501")};
             e.AtendimentosPrestados.clear();
         },
         {n("0360", hab)}},
        {"a postal code of another municipality",
         [](TEstabelecimento &e) { e.cod_cep = QStringLiteral("13010000"); }, {n("0361", QStringLiteral("13010000"))}},
        {"a postal code not in the base",
         [](TEstabelecimento &e) { e.cod_cep = QStringLiteral("99999999"); },
         {n("0361", QStringLiteral("99999999")), n("0362", QStringLiteral("99999999"))}},
        {"no postal code", [](TEstabelecimento &e) { e.cod_cep.clear(); }, {n("0362", QString())}},
        {"not saying whether always open", [](TEstabelecimento &e) { e.tp_estab_sempre_aberto.clear(); },
         {n("1182", QStringLiteral("01301000"))}},
        {"a maintained WUX establishment without CNPJ with a bank in its account",
         [](TEstabelecimento &e) {
             // Three things together raise 0089: a dependent level, WUX care and a bank in an
             // account of an establishment without a CNPJ of its own. The account is of a bank
             // other than 001, so its digits are not questioned here.
             e.nivel_dep = QStringLiteral("3");
             e.AtendimentosPrestados = {atendimento("02", "01")};
             e.ContasCorrentes = {contaBancaria("104", "0238", "000000054321")};
         },
         {n("0089", QStringLiteral("Banco"))}},
        {"two accounts of bank 001 with wrong agency digits",
         [&](TEstabelecimento &e) {
             // Agency 012345 is refused and account 000000012343 accepted, so each account raises
             // 0009 and none raises 0010. The two are identical on purpose: a row comes for each
             // account, not for each distinct one.
             individual(e);
             e.ContasCorrentes = {contaBancaria("001", "012345", "000000012343"), contaBancaria("001", "012345", "000000012343")};
         },
         {n("0009", QStringLiteral("Banco")), n("0009", QStringLiteral("Banco"))}},
        {"an account of bank 001 with a wrong account digit",
         [&](TEstabelecimento &e) {
             // The reverse of the case above: agency 012343 is right and account 000000012345 is
             // wrong, for 0010 alone. The two cases together show that the agency and the account
             // are checked apart.
             individual(e);
             e.ContasCorrentes = {contaBancaria("001", "012343", "000000012345")};
         },
         {n("0010", QStringLiteral("Banco"))}},
        {"a dependent WUX establishment with one empty account",
         [&](TEstabelecimento &e) {
             // A blank account is worse than none. It raises 0014 once for itself and once for the
             // establishment, while the next case, with no account in the list, raises it a single
             // time.
             individual(e);
             e.AtendimentosPrestados = {atendimento("02", "01")};
             e.ContasCorrentes = {contaBancaria("", "", "")};
         },
         {n("0014", QStringLiteral("Vínculo")), n("0014", QStringLiteral("Vínculo")),
          l("0137", QStringLiteral("Estabelecimentos"), estabs)}},
        {"a dependent WUX establishment without account",
         [&](TEstabelecimento &e) {
             // The list of accounts is not touched, so the case depends on the fixture having
             // none. Adding an account to the fixture would change what is tested here.
             individual(e);
             e.AtendimentosPrestados = {atendimento("02", "01")};
         },
         {n("0014", QStringLiteral("Vínculo")), l("0137", QStringLiteral("Estabelecimentos"), estabs)}},
        {"an intensive-care habilitation without contractual rule 7108",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("0703")}; },
         {n("0468", estab)}},
        {"an intensive-care habilitation with contractual rule 7108",
         [&](TEstabelecimento &e) {
             // The same habilitation as before with rule 7108 beside it. The rule must be in force
             // too, which is why its competences are filled in; its description is left out
             // because no row is expected to show it.
             e.Habilitacoes = {vigente("0703")};
             TRegraContratual r;
             r.co_regra = QStringLiteral("7108");
             r.cmpt_inicial = QStringLiteral("01/2015");
             r.cmpt_final = QStringLiteral("12/2015");
             e.RegrasContratuais = {r};
         },
         {}},
        {"a private establishment with other care and no private bed",
         [](TEstabelecimento &e) {
             // All ten beds are for WUX, so none is left for the other care that the establishment
             // says it gives, and 0505 is raised. 0175 comes from that care itself and is in the
             // next case as well.
             e.AtendimentosPrestados = {atendimento("02", "02")};
             e.Leitos = {leito("01", "10", "10")};
         },
         {n("0175", estab), n("0505", QStringLiteral("Leitos"))}},
        {"other care with private beds",
         [](TEstabelecimento &e) {
             // Five of the ten beds are outside WUX. 0505 goes and 0175 stays, which shows that
             // the beds answer the first and not the second.
             e.AtendimentosPrestados = {atendimento("02", "02")};
             e.Leitos = {leito("01", "10", "5")};
         },
         {n("0175", estab)}},
        {"legal nature 1201", [](TEstabelecimento &e) { e.co_natureza_jur = QStringLiteral("1201"); },
         {n("1164", estab)}},
        {"a maintainer with complete bank data", [&](TEstabelecimento &e) { comMantenedora(e, mantenedora()); }, {}},
        {"a maintainer of legal nature 1198",
         [&](TEstabelecimento &e) {
             TMantenedora m = mantenedora();
             m.co_natureza_jur = QStringLiteral("1198");
             comMantenedora(e, m);
         },
         {n("1165", estab)}},
        {"a public establishment with CNPJ and a private maintainer",
         [&](TEstabelecimento &e) {
             // The CNPJ of its own shares the maintainer's root, so 0082 stays quiet, and it is
             // also what separates this case from the next: with a CNPJ the private maintainer
             // gives 1163, without one 1162.
             e.cnpj = cnpjProprio;
             e.co_natureza_jur = QStringLiteral("1244");
             TMantenedora m = mantenedora();
             m.co_natureza_jur = QStringLiteral("2062");
             comMantenedora(e, m);
         },
         {n("1163", estab)}},
        {"an establishment without CNPJ and a private maintainer",
         [&](TEstabelecimento &e) {
             TMantenedora m = mantenedora();
             m.co_natureza_jur = QStringLiteral("2062");
             comMantenedora(e, m);
         },
         {n("1162", estab)}},
        {"the last account is the maintainer's",
         [&](TEstabelecimento &e) {
             // The account equal to the maintainer's is placed last, and it is written "12345"
             // against "000000012345": leading zeros are not expected to make a difference. The
             // CNPJ is set because a maintained establishment without one would be warned of both
             // accounts.
             e.cnpj = cnpjProprio;
             e.ContasCorrentes = {contaBancaria("104", "0238", "99"), contaBancaria("104", "0238", "12345")};
             comMantenedora(e, mantenedora());
         },
         {n("0076", estab)}},
        {"a maintained WUX establishment whose maintainer has no bank",
         [&](TEstabelecimento &e) {
             // Only the bank is emptied; agency and account stay. That is enough for the
             // maintainer to count as lacking bank data, and for the dependent establishment to be
             // reported from three sides.
             e.nivel_dep = QStringLiteral("3");
             e.AtendimentosPrestados = {atendimento("02", "01")};
             TMantenedora m = mantenedora();
             m.cod_banco.clear();
             comMantenedora(e, m);
         },
         {n("0090", QStringLiteral("Banco")), n("0079", QStringLiteral("Mantenedora")),
          l("0137", QStringLiteral("Estabelecimentos"), estabs)}},
        {"a maintainer of bank 001 with wrong agency and account digits",
         [&](TEstabelecimento &e) {
             // The maintainer's account 000000012345 raises nothing under bank 104. With the bank
             // changed to 001 its last digit is checked and found wrong, so 0078 comes without the
             // account being touched.
             TMantenedora m = mantenedora();
             m.cod_banco = QStringLiteral("001");
             m.num_agenc = QStringLiteral("012345");
             comMantenedora(e, m);
         },
         {n("0077", QStringLiteral("Mantenedora")), n("0078", QStringLiteral("Mantenedora"))}},
        // The record gives no WUX care itself: the base says whether the
        // establishments of the maintainer do.
        {"a maintainer without bank data whose establishments give WUX care",
         [&](TEstabelecimento &e) {
             e.AtendimentosPrestados.clear();
             TMantenedora m = mantenedora();
             m.cod_banco.clear();
             m.num_agenc.clear();
             m.conta_cc.clear();
             comMantenedora(e, m);
         },
         {n("0079", QStringLiteral("Mantenedora"))}},
        {"a maintainer without bank data whose establishments give no WUX care",
         [&](TEstabelecimento &e) {
             // The record is the same as in the case above; the difference is in the database.
             // antes deletes the WUX care rows of lprax006, so the maintained establishments give
             // none and 0079 is not due. Two rows are put back afterwards, one with a status and
             // one without, as later look-ups read this table again.
             e.AtendimentosPrestados.clear();
             TMantenedora m = mantenedora();
             m.cod_banco.clear();
             m.num_agenc.clear();
             m.conta_cc.clear();
             comMantenedora(e, m);
         },
         {},
         {QStringLiteral("delete from lprax006 where unidade_id = '%1' and cod_conven = '01'").arg(unidade)},
         {QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven, status, statusmov, usuario) values "
                         "('%1', '02', '01', '1', '1', 'TESTE')")
              .arg(unidade),
          QStringLiteral("insert into lprax006 (unidade_id, codatprest, cod_conven, statusmov, usuario) values "
                         "('%1', '01', '01', '1', 'TESTE')")
              .arg(unidade)}},
        {"a maintainer's postal code of another municipality",
         [&](TEstabelecimento &e) {
             // The same postal codes as for the establishment, but 0361 now has the section
             // "Mantenedoras" where it had the code itself. 0362, in the next case, still shows
             // the code.
             TMantenedora m = mantenedora();
             m.cod_cep = QStringLiteral("13010000");
             comMantenedora(e, m);
         },
         {n("0361", QStringLiteral("Mantenedoras"))}},
        {"a maintainer's postal code not in the base",
         [&](TEstabelecimento &e) {
             TMantenedora m = mantenedora();
             m.cod_cep = QStringLiteral("99999999");
             comMantenedora(e, m);
         },
         {n("0361", QStringLiteral("Mantenedoras")), n("0362", QStringLiteral("99999999"))}},
        {"a link without link type", [](TEstabelecimento &) {}, {n("0298", QStringLiteral("Vinc. Profissional"))},
         {comLink("225125", "010000", "S")}, {semLink("225125", "010000", "S")}},
        {"a maintainer with the establishment's CNPJ",
         [](TEstabelecimento &e) { e.cnpj = QStringLiteral("46395000000139"); }, {n("1166", estab)}},
        {"in the national term list", [](TEstabelecimento &) {}, {n("0526", QStringLiteral("TCEP"))},
         {QStringLiteral("insert into nprax067 (volk) values ('2688573')")},
         {QStringLiteral("delete from nprax067")}},
        {"services 125/001 and 125/005 without care 05 of WUX",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("125", "001"), servico("125", "005")}; },
         {n("0351", QStringLiteral("Atendimento Prestado")), n("0351", QStringLiteral("Atendimento Prestado"))}},
        {"service 125/005 without care 05 of WUX in a type 02",
         [](TEstabelecimento &e) {
             // In type 02 service 125/005 gives 0538 where other types give 0351. Service 101 has
             // nothing to do with it: it keeps away 0491, which type 02 raises when it has neither
             // that service nor the doctors.
             e.tp_unid_id = QStringLiteral("02");
             e.ServicosEspecializados = {servico("125", "005"), servico("101", "001")};
         },
         {n("0538", QStringLiteral("Atendimento Prestado"))}},
        {"a link outside WUX in a public establishment without other care", [](TEstabelecimento &) {},
         {n("0173", QStringLiteral("Mód Básico")), n("0862", QStringLiteral("Estabelecimentos"))},
         {comLink("225125", "010101", "N")}, {semLink("225125", "010101", "N")}},
        {"a link outside WUX in a private establishment with other care",
         [](TEstabelecimento &e) {
             // The same link as in the case above, where it raised two rows. The licence number,
             // the private legal nature and the beds outside WUX keep away 0083, 0850 and 0505, so
             // an empty list here speaks for the link alone.
             e.cod_esfadm = QStringLiteral("04");
             e.num_alvara = QStringLiteral("1");
             e.co_natureza_jur = QStringLiteral("2062");
             e.AtendimentosPrestados = {atendimento("02", "02")};
             e.Leitos = {leito("01", "10", "5")};
         },
         {}, {comLink("225125", "010101", "N")}, {semLink("225125", "010101", "N")}},
        {"sub-type 72003 without emergency teams",
         [](TEstabelecimento &e) {
             // The programmes are emptied because type 72 with a programme outside its own would
             // add 0559. Of the two sub-types, 003 is the one the case is about; having 001 first
             // checks that the whole list is searched.
             e.tp_unid_id = QStringLiteral("72");
             e.SubTiposUnidade = {subtipo("001"), subtipo("003")};
             e.Gestoes.clear();
         },
         {l("0451", QStringLiteral("Equipe"), estabs)}},
        {"sub-type 70001 with inpatient care",
         [](TEstabelecimento &e) {
             // The care is inpatient ("01") and outside WUX ("02"). The first is what 0508 objects
             // to in this sub-type; the second brings 0175, as in the cases on other care.
             e.tp_unid_id = QStringLiteral("70");
             e.SubTiposUnidade = {subtipo("001")};
             e.AtendimentosPrestados = {atendimento("01", "02")};
         },
         {n("0175", estab), l("0508", QStringLiteral("Tipo"), estabs)}},
        {"incentive 8104 in force without services 152/005-007",
         [](TEstabelecimento &e) {
             // The incentive is in force in 09/2015, and none of the services it asks for is in
             // the record. The row is about the establishment as a whole, so the incentive itself
             // is not named in it.
             TIncentivos i;
             i.co_integrawux = QStringLiteral("8104");
             i.cmpt_inicial = QStringLiteral("01/2015");
             i.cmpt_final = QStringLiteral("12/2015");
             e.Incentivos81 = {i};
         },
         {l("0454", QStringLiteral("Serviços"), estabs)}},
        {"a clinical director without the link", [](TEstabelecimento &) {}, {l("0585", estab, QStringLiteral("Estabelecimento "))},
         {QStringLiteral("delete from lprax021 where unidade_id = '%1' and cod_cbo = '131205'").arg(unidade)},
         {comLink("131205", "010101", "S")}},
        {"a hospital without clinical director", [](TEstabelecimento &e) { e.CpfDiretorClinico.clear(); },
         {l("0179", QStringLiteral("Estabelecimentos"), estabs)}},
        {"a type 15 without clinical director",
         [](TEstabelecimento &e) {
             // The hospital of the case before raises 0179 for the same emptied field. Changing
             // the type to 15 changes the code to 0584, so the type chooses between them and the
             // two do not come together.
             e.CpfDiretorClinico.clear();
             e.tp_unid_id = QStringLiteral("15");
         },
         {l("0584", QStringLiteral("Estabelecimentos"), estabs)}},
        {"a philanthropic adhesion without contract nor flag", [](TEstabelecimento &) {},
         {l("0530", QStringLiteral("Estabelecimentos"), estab), l("0101", estab, estab)},
         {QStringLiteral("insert into lprax050 (volk, portaria) values ('2688573', 'PT 1')")},
         {QStringLiteral("delete from lprax050")}},
        {"a philanthropic adhesion with contract and flag",
         [](TEstabelecimento &e) {
             // The adhesion is in the database as in the case above, which raised 0530 and 0101.
             // The contract and the flag are in the record, and both are needed to clear the two
             // rows.
             e.Contratos = {TContrato()};
             e.Fl_Adesao_Filantrop = QStringLiteral("1");
         },
         {},
         {QStringLiteral("insert into lprax050 (volk, portaria) values ('2688573', 'PT 1')")},
         {QStringLiteral("delete from lprax050")}},
        {"management programme 03", [](TEstabelecimento &e) { e.Gestoes = {gestao("03", "2")}; }, {n("0303", estab)}},
        {"teams 08 and 09 without services 152",
         [](TEstabelecimento &e) { e.Equipes = {equipe("08"), equipe("09")}; },
         {n("0446", estab), n("0447", estab)}},
        {"services 152/001 and 152/002 without teams",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("152", "001"), servico("152", "002")}; },
         {n("0448", estab), n("0449", estab)}},
        {"a trade name of a therapeutic residence",
         [](TEstabelecimento &e) { e.nome_fanta = QStringLiteral("RESIDENCIA TERAPEUTICA VIDA"); },
         {l("0511", estab, QStringLiteral("RESIDENCIA TERAPEUTICA VIDA"))}},
        {"service 102 without team 04",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("102", "001")}; },
         {n("0211", QStringLiteral("Serviços"))}},
        {"service 147 alone in a type 05 without programmes",
         [](TEstabelecimento &e) {
             // The type is not set because the fixture is already of type 05. Emptying the
             // programmes adds 0549 to the 0515 that the service raises in this type.
             e.ServicosEspecializados = {servico("147", "001")};
             e.Gestoes.clear();
         },
         {n("0515", QStringLiteral("Tipos")), n("0549", QStringLiteral("Estabelecimentos"))}},
        {"service 147 alone in a type 71 of a state-managed programme",
         [](TEstabelecimento &e) {
             // Type 71 is where service 147 belongs, which the case of a type 71 without it shows
             // by raising 0492. What is left to object to is the programme managed by the state.
             e.tp_unid_id = QStringLiteral("71");
             e.ServicosEspecializados = {servico("147", "001")};
             e.Gestoes = {gestao("02", "1")};
         },
         {n("0535", QStringLiteral("Tipos"))}},
        {"a private WUX establishment with a programme and no contract",
         [](TEstabelecimento &e) {
             // The licence number and the private legal nature are there so that the private
             // sphere raises nothing by itself. What remains is a programme and WUX care without a
             // contract, the reverse of what the helper in the other table sets up.
             e.cod_esfadm = QStringLiteral("04");
             e.num_alvara = QStringLiteral("1");
             e.co_natureza_jur = QStringLiteral("2062");
             e.Gestoes = {gestao("02", "2")};
             e.AtendimentosPrestados = {atendimento("02", "01")};
         },
         {n("0473", QStringLiteral("Contrato"))}},
        {"201 beds without service 125/006", [](TEstabelecimento &e) { e.Leitos = {leito("01", "201", "201")}; },
         {n("0507", estab)}},
        {"200 beds without service 125/006", [](TEstabelecimento &e) { e.Leitos = {leito("01", "200", "200")}; }, {}},
        {"sub-type 73003 with inpatient care",
         [](TEstabelecimento &e) {
             // The beds are emptied because type 73 with beds raises 1104 and 1103, as a case
             // further down shows. The care then stands alone as the cause of 1109.
             e.tp_unid_id = QStringLiteral("73");
             e.SubTiposUnidade = {subtipo("003")};
             e.AtendimentosPrestados = {atendimento("01", "01")};
             e.Leitos.clear();
         },
         {n("1109", QStringLiteral("Tipo"))}},
        {"another establishment with the same CPF", [](TEstabelecimento &e) { e.cpf = QStringLiteral("52998224725"); },
         {n("0158", QStringLiteral("Estabelecimentos"))},
         {QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, cpf, codmungest) values "
                         "('3550300000005', '0000005', 'CONSULTORIO', '52998224725', '355030')")},
         {QStringLiteral("delete from lprax004 where unidade_id = '3550300000005'")}},
        {"a type 02 without the three doctors", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("02"); },
         {n("0491", QStringLiteral("Estabelecimentos"))}},
        {"a type 01 without nursing links", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("01"); },
         {n("0494", QStringLiteral("Estabelecimentos"))}},
        {"a type 01 with service 101", [](TEstabelecimento &e) {
             // Type 01 by itself raises 0494, as the case above shows. Service 101 is accepted in
             // place of the nursing links.
             e.tp_unid_id = QStringLiteral("01");
             e.ServicosEspecializados = {servico("101", "001")};
         }, {}},
        {"a type 43 without service 125/001-003", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("43"); },
         {n("0493", QStringLiteral("Estabelecimentos"))}},
        {"a state-managed basic programme without service 100",
         [](TEstabelecimento &e) { e.Gestoes = {gestao("01", "1")}; }, {n("0481", QStringLiteral("Estabelecimentos"))}},
        {"a type 07 without sub-type nor services", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("07"); },
         {n("0531", QStringLiteral("Estabelecimentos")), n("0853", servEsp)}},
        {"a type 22 with a service outside its list",
         [](TEstabelecimento &e) {
             // 114/009 is in the list of type 22 and 122/005 is not, so a single service outside
             // it is enough. Characteristic "2" keeps 114 out of the equipment rule, which would
             // otherwise ask for equipment 80.
             e.tp_unid_id = QStringLiteral("22");
             e.ServicosEspecializados = {servico("114", "009", "0", "2"), servico("122", "005")};
         },
         {n("0532", QStringLiteral("Estabelecimentos"))}},
        {"a type 22 with the services of its list",
         [](TEstabelecimento &e) {
             // The class decides and not the service alone: 122/004 passes where 122/005 failed.
             // 142/007 completes the list, and not all of its services need to be present for a
             // case to pass.
             e.tp_unid_id = QStringLiteral("22");
             e.ServicosEspecializados = {servico("114", "009", "0", "2"), servico("122", "004"), servico("142", "007")};
         },
         {}},
        {"a type 72 with another programme",
         [](TEstabelecimento &e) {
             // Programme 02 is the one that does not fit type 72. The sub-type case of this type
             // empties the programmes to stay clear of this row.
             e.tp_unid_id = QStringLiteral("72");
             e.Gestoes = {gestao("02", "2")};
         },
         {n("0559", QStringLiteral("Estabelecimentos"))}},
        {"service 140/002 in a type 05",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("140", "002")}; },
         {n("0567", QStringLiteral("Estabelecimentos"))}},
        {"equipment 75 without equipment of type 8",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("75", "1", "0", "0")}; },
         {n("0639", QStringLiteral("Equipamentos"))}},
        {"equipment 75 with equipment of type 8",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("75", "1", "0", "0"), equipamento("81", "1", "1", "0", "8")}; },
         {n("0643", QStringLiteral("Equipamentos"))}},
        {"no IT infrastructure", [](TEstabelecimento &e) { e.InfraEstrutura.clear(); },
         {n("0689", QStringLiteral("Equipes"))}},
        {"equipment 02 in use for WUX without 16",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("02", "1", "1", "1")}; },
         {n("0757", QStringLiteral("Equipes"))}},
        {"equipment 16 in use for WUX alone",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("16", "1", "1", "1")}; },
         {n("0758", QStringLiteral("Equipes"))}},
        {"equipment 02 and 16 in use for WUX",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("02", "1", "1", "1"), equipamento("16", "1", "1", "1")}; },
         {}},
        {"equipment 03 whose last row in use is not for WUX",
         [](TEstabelecimento &e) { e.Equipamentos = {equipamento("03", "1", "1", "1"), equipamento("03", "1", "1", "0")}; },
         {}},
        {"the private sphere with a public legal nature",
         [](TEstabelecimento &e) {
             // The licence and the contract answer the other demands made of the private sphere,
             // so 0850 reports the contradiction between sphere and legal nature. The next case
             // has the opposite contradiction and the same code.
             e.cod_esfadm = QStringLiteral("04");
             e.num_alvara = QStringLiteral("1");
             e.co_natureza_jur = QStringLiteral("1244");
             e.Contratos = {TContrato()};
         },
         {n("0850", servEsp)}},
        {"another sphere with a private legal nature",
         [](TEstabelecimento &e) { e.co_natureza_jur = QStringLiteral("2062"); }, {n("0850", servEsp)}},
        {"beds 65", [](TEstabelecimento &e) { e.Leitos = {leito("65", "0", "0")}; }, {n("0858", servEsp)}},
        {"a WUX type 22 of a CPF",
         [](TEstabelecimento &e) {
             // The CPF is the one used further up for two establishments with the same CPF. That
             // case deletes its second establishment when it ends; if it did not, 0158 would
             // appear here as well.
             e.tp_unid_id = QStringLiteral("22");
             e.cpf = QStringLiteral("52998224725");
             e.AtendimentosPrestados = {atendimento("02", "01")};
         },
         {n("0861", servEsp)}},
        {"a type 64", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("64"); },
         {n("0923", QStringLiteral("Estabelecimentos"))}},
        {"a type 71 without service 147", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("71"); },
         {n("0492", QStringLiteral("Estabelecimentos"))}},
        {"a type 36 without sub-type nor services", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("36"); },
         {n("0851", servEsp), n("0852", servEsp)}},
        {"a type 07 with sub-type and no services",
         [](TEstabelecimento &e) {
             // With a sub-type, 0531 of the earlier type 07 case is gone. 0853 stays, since it is
             // about the services.
             e.tp_unid_id = QStringLiteral("07");
             e.SubTiposUnidade = {subtipo("001")};
         },
         {n("0853", servEsp)}},
        {"a type 73 with beds",
         [](TEstabelecimento &e) {
             e.tp_unid_id = QStringLiteral("73");
             e.Leitos = {leito("01", "5", "5")};
         },
         {n("1104", QStringLiteral("Tipo")), l("1103", QStringLiteral("Tipo"), estab)}},
        {"a type 67", [](TEstabelecimento &e) { e.tp_unid_id = QStringLiteral("67"); },
         {n("1027", QStringLiteral("Estabelecimentos"))}},
        {"a type 81 with sub-type, activity, organisation and withholding of others",
         [](TEstabelecimento &e) {
             // Four values that do not suit type 81 at once, giving four rows in the order of the
             // rules. Each row has its own code, so a rule that stopped after the first fault
             // would be noticed.
             e.tp_unid_id = QStringLiteral("81");
             e.SubTiposUnidade = {subtipo("001")};
             e.cod_ativ = QStringLiteral("01");
             e.cod_natorg = QStringLiteral("02");
             e.reten_trib = QStringLiteral("11");
         },
         {n("1047", QStringLiteral("Estabelecimentos")), l("1049", QStringLiteral("Ativ Ensino"), estab),
          l("1050", QStringLiteral("Ativ Ensino"), estab), l("1052", QStringLiteral("Reten Trib"), estab)}},
        {"service 165/001 outside the opening 06",
         [](TEstabelecimento &e) {
             // The opening is changed from the fixture's 06 to 03, and class 001 objects. The next
             // case leaves the opening at 06 and class 002 objects, so the two classes ask for
             // opposite things.
             e.ServicosEspecializados = {servico("165", "001")};
             e.cod_turnat = QStringLiteral("03");
         },
         {l("1136", QStringLiteral("Serviço"), estab)}},
        {"service 165/002 with the opening 06",
         [](TEstabelecimento &e) { e.ServicosEspecializados = {servico("165", "002")}; },
         {l("1152", QStringLiteral("Serviço"), estab)}},
        {"deactivated in the national base in the current competence", [](TEstabelecimento &) {}, {n("0987", servEsp)},
         {QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                         "('2688573', '355030', '201509', '2')")},
         {QStringLiteral("delete from lprax057")}},
        {"a deactivated establishment is not looked up in the national base",
         [](TEstabelecimento &e) { e.cd_motivo_desab = QStringLiteral("01"); }, {},
         {QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                         "('2688573', '355030', '201509', '2')")},
         {QStringLiteral("delete from lprax057")}},
        {"transplant habilitation 2205 lacking its group",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2205")}; },
         {n("0982", QStringLiteral("Estabelecimentos"))}},
        {"transplant habilitation 2209 lacking group 3 only",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2209")}; }, {}},
        {"transplant habilitation 2211 lacking both groups, one by a prefix",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2211")}; },
         {n("0985", QStringLiteral("Estabelecimentos"))}},
        {"transplant habilitation 2208 with group 12 at hand",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2208")}; }, {}},
        {"transplant habilitation 2208 lacking every group",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2208")}; },
         {n("0983", QStringLiteral("Estabelecimentos"))},
         {QStringLiteral("update nprax093 set cd_ativ = '999999' where cd_class = '003' and sequencial = 12")},
         {QStringLiteral("update nprax093 set cd_ativ = '1312' where cd_class = '003' and sequencial = 12")}},
        {"transplant habilitation 2209 lacking both groups",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2209")}; },
         {n("0984", QStringLiteral("Estabelecimentos"))},
         {QStringLiteral("update nprax093 set cd_ativ = '999998' where cd_class = '002' and sequencial = 4")},
         {QStringLiteral("update nprax093 set cd_ativ = '131205' where cd_class = '002' and sequencial = 4")}},
        {"a transplant habilitation without a group in the national list",
         [&](TEstabelecimento &e) { e.Habilitacoes = {vigente("2205")}; }, {},
         {QStringLiteral("delete from nprax093 where cd_class = '005'")}},
    };
    confere(casos);
}

// Runs the same record singly and in batch and watches the progress bar. The bar is a widget, so a
// QApplication has to exist by the time this runs.
TEST_F(AdvertenciasEstabTest, OnlyABatchRunStepsTheSecondBarOfTheWarningsWindow)
{
    TEstabelecimento e = fixture();
    // Three services and three accounts, so that both loops over them have a last index of 2. None
    // of them raises a row, which lets the two runs be compared by the bar alone.
    e.ServicosEspecializados = {servico("101", "001"), servico("101", "002"), servico("101", "003")};
    // A CNPJ of its own: a maintained establishment without one is warned of
    // each of its bank accounts.
    e.cnpj = QStringLiteral("46395000999999");
    e.ContasCorrentes = {contaBancaria("104", "0238", "000000012345"), contaBancaria("104", "0238", "000000012346"),
                         contaBancaria("104", "0238", "000000012347")};
    QProgressBar barra;
    // Starting values that neither loop could leave behind. After the single run they must be
    // unchanged, which proves the bar was not touched and not merely set to the same values.
    barra.setMaximum(100);
    barra.setValue(7);
    DefineBarraLoopAdvert(&barra);
    const TArraytrprax05 individual = AdverteRegrasEstabelecimento(e, true);
    EXPECT_EQ(barra.maximum(), 100);
    EXPECT_EQ(barra.value(), 7);
    // The bank accounts come last: their last index is the maximum, and
    // the bar stops there.
    const TArraytrprax05 lote = AdverteRegrasEstabelecimento(e, false);
    // The bar is a local object, and the rules keep the pointer given to them. It is taken back
    // before the test ends, so a later batch run cannot step a bar that no longer exists.
    DefineBarraLoopAdvert(nullptr);
    // With three accounts the indexes are 0, 1 and 2, so the maximum is 2 and the value ends there
    // too, not at the count of 3.
    EXPECT_EQ(barra.maximum(), 2);
    EXPECT_EQ(barra.value(), 2);
    // Both runs are expected to raise the same rows, none here: the flag changes what is shown on
    // the way and not the result.
    EXPECT_EQ(linhas(individual), QStringList());
    EXPECT_EQ(linhas(lote), QStringList());
}

namespace {

// One way for a check to end early. A table may be dropped, the record may be changed so that the
// rules reach the look-up, or both. The texts are plain character pointers because the table is
// built at namespace scope, and they are turned into QString in the test.
struct CasoFalha {
    const char *caso;
    const char *quebra;          // what makes the look-up fail (empty: nothing)
    std::function<void(TEstabelecimento &)> altera;
    const char *passo;           // the step the failed check names
    const char *mensagem;        // the message shown; "*" ends a prefix; empty: none
};

// Google Test finds this by the type of its argument, which is why it is in the same namespace as
// CasoFalha. With it a failing test prints the name of its case; without it the parameter would be
// printed as raw bytes.
void PrintTo(const CasoFalha &c, std::ostream *os) { *os << c.caso; }

// The first two rows need no change of the record, as these tables are looked up for the fixture
// as it is. Messages ending in "*" are compared up to there, because the text after the query
// comes from the database. The functions capture nothing, since there is no local scope to capture
// from.
const CasoFalha kFalhas[] = {
    {"a national list read as no row", "drop table nprax067", [](TEstabelecimento &) {},
     "estabelecimentos do termo (nprax067)", "select 1 from nprax067*"},
    {"a national base that ended the rules", "drop table lprax057", [](TEstabelecimento &) {},
     "situação na base nacional (lprax057)", "Não Abriu lprax057"},
    {"the care of the maintained establishments", "drop table lprax006",
     [](TEstabelecimento &e) {
         // A maintainer with complete bank data gives no reason to ask what care its
         // establishments give. Emptying the three fields leads the rules to lprax006, which is
         // the table dropped in this row.
         TMantenedora m = mantenedora();
         m.cod_banco.clear();
         m.num_agenc.clear();
         m.conta_cc.clear();
         e.Mantenedoras = {m};
     },
     "atendimento prestado dos mantidos (lprax006)", "Erro ao abrir tabela de atendimento prestado!"},
    {"a programme doctor's profile", "drop table nprax089",
     [](TEstabelecimento &e) {
         // The doctor is consistent with the team, as in the case that raises nothing, so the
         // check gets as far as the profile and fails there and not on a warning before it.
         TEquipe t = equipe("70");
         TProfEquipe m = membro("LUIZ PROVAB", "225142", "0", "0000044455566677");
         m.FlProvab = QStringLiteral("1");
         m.CoMunicipioProvab = QStringLiteral("355030");
         t.Profissionais << m;
         e.Equipes = {t};
     },
     "perfil do profissional no programa (nprax089)", "select 1 from nprax089*"},
    {"a team of another municipality", "drop table lprax048",
     [](TEstabelecimento &e) {
         // The same member that raises 0087 when the table is there. With the table dropped the
         // step fails without a message to the user, unlike the rows above.
         TEquipe t = equipe("01");
         t.Profissionais << membro("PEDRO EM CAMPINAS", "225142", "0", "0000033344455566");
         e.Equipes = {t};
     },
     "equipes de outro município (lprax048)", ""},
    {"a licence validity that is no date", "",
     [](TEstabelecimento &e) {
         // The text has the right form but names a day that does not exist, so it fails when
         // converted, not for its length or separators. The private sphere makes the rules look at
         // the licence. No legal nature is set to match it: 0850 would come later and the check
         // ends before it.
         e.cod_esfadm = QStringLiteral("04");
         e.num_alvara = QStringLiteral("123");
         e.dt_val_lic_sani = QStringLiteral("31/02/2015");
     },
     "validade da licença sanitária", ""},
};

} // namespace

// Joins the data and helpers of the tests above with a parameter, so each row of the table gets
// its own SetUp. That matters here, because a test may drop a table and there is no depois to
// bring it back.
class FalhaAdvertenciaEstabTest : public AdvertenciasEstabTest, public ::testing::WithParamInterface<CasoFalha> {};

// A failed step must do three things: mark the result as failed with the name of the step, keep
// the rows raised until then, and show no more than the one message expected.
TEST_P(FalhaAdvertenciaEstabTest, EndsTheCheckFailedWithTheRowsBefore)
{
    const CasoFalha &c = GetParam();
    // The record is read while all tables are still there. Loaded after the drop, it could itself
    // fail, and the test would no longer be about the check.
    TEstabelecimento e = fixture();
    ASSERT_EQ(e.unidade_id, QString::fromLatin1(kUnidade));
    // A first row, raised before any look-up.
    e.cnpj = QStringLiteral("46395001000100");
    // Comes after the CNPJ is changed and touches other fields, so the first row is raised in
    // every case. That row is how the test knows earlier results survive the failure.
    c.altera(e);
    // Looks at the first character, which is the terminator when the text is empty. Such a case
    // fails by its data and needs no reconnection.
    if (*c.quebra) {
        // Firebird may refuse to drop a table that another connection is using. The connections of
        // the fixture are closed first, and opened again so that the check can run against the
        // changed database.
        desconecta();
        executa(QString::fromLatin1(c.quebra));
        conecta();
    }
    // Messages shown while loading or reconnecting do not belong to the check, so the list is
    // emptied just before it runs.
    exibidas.clear();
    const TArraytrprax05 r = advertencias(e);
    EXPECT_TRUE(r.Falhou);
    // The step names have accents, so they are read as UTF-8; fromLatin1 would never match them.
    EXPECT_EQ(r.Falha, QString::fromUtf8(c.passo));
    // One row exactly: the one raised before the failure is kept, and nothing is raised after it.
    // Rules that carried on past the failed step would add to this list.
    EXPECT_EQ(linhas(r), QStringList{n("0082", QStringLiteral("CNPJ/CNPJ Mant"))});
    const QString mensagem = QString::fromUtf8(c.mensagem);
    if (mensagem.isEmpty()) {
        EXPECT_TRUE(exibidas.isEmpty()) << textos().join(u'\n').toStdString();
    } else {
        // ASSERT because first() below must not be called on an empty list. The messages
        // themselves are printed when the count is wrong, since the number alone would say little.
        ASSERT_EQ(exibidas.size(), 1) << textos().join(u'\n').toStdString();
        // chopped(1) takes off the "*" and leaves the prefix to compare with. The rest of such a
        // message is the database's own wording and is left open.
        if (mensagem.endsWith(u'*'))
            EXPECT_TRUE(exibidas.first().texto.startsWith(mensagem.chopped(1))) << exibidas.first().texto.toStdString();
        else
            EXPECT_EQ(exibidas.first().texto, mensagem);
    }
    // The query object is shared through the data module. If a failed step left it open, the next
    // user would find it busy, so closing it is part of ending the check properly.
    EXPECT_FALSE(dmConsultas->qryConsulta1.isOpen());
}

// A new row in the table becomes a new test without further code. The tests are numbered by
// position, so inserting a row in the middle renames those after it; the text from PrintTo is the
// steadier way to tell them apart.
INSTANTIATE_TEST_SUITE_P(Casos, FalhaAdvertenciaEstabTest, ::testing::ValuesIn(kFalhas));
