// The look-ups of links, occupations, the national bases of professionals,
// council registrations and justifications.
#include "ConsultasFixture.h"

#include <algorithm>

namespace {

// Key of the first lprax004 row inserted in SetUp(); the rows there spell it out, so both must
// change together.
constexpr char kUbs[] = "3550301234567";

} // namespace

// Every test starts from the rows inserted in SetUp() and relies on their exact values, so a
// changed row can break several tests at once. Tests that need more add their own rows, and the
// error test drops two tables.
class VinculoTest : public ConsultasTest {
protected:
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conectaGlobal();
        ASSERT_TRUE(dm->ExcluiFKs());
        // The links are crossed on purpose. ANA is a 225142 at the first establishment and a
        // 131205 at the second, while the other professional is a 131205 at the first. A look-up
        // that matches person, establishment and occupation in separate rows instead of in one
        // link would therefore give a wrong answer.
        executa(QStringList{
            ql("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550301234567', '1234567', 'UBS')"),
            ql("insert into lprax004 (unidade_id, volk, nome_fanta) values ('3550307654321', '7654321', 'HOSPITAL')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude, st_cbo_regula) values "
               "('225142', 'MEDICO', 'S', 'S')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude, st_cbo_regula) values "
               "('131205', 'DIRETOR CLINICO', 'S', 'N')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude, st_cbo_regula) values "
               "('515105', 'AGENTE', 's', 'S')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude, st_cbo_regula) values "
               "('411010', 'ASSISTENTE', 'N', 'S')"),
            ql("insert into nprax026 (cod_cbo, descricao, tp_cbo_saude, st_cbo_regula) values "
               "('223505', 'ENFERMEIRO', 'S', null)"),
            ql("insert into nprax061 (cd_motivo_deslig, ds_motivo_deslig) values ('11', ' A PEDIDO ')"),
            // A key with a blank at its end, kept as stored.
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P0000001 ', '11111111111', 'ANA')"),
            ql("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P0000002', '22222222222', "
               "'JOÃO D''ÁVILA')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3550301234567', 'P0000001 ', '225142', '010101', 'S')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3550307654321', 'P0000001 ', '131205', '010101', 'S')"),
            ql("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) values "
               "('3550301234567', 'P0000002', '131205', '010101', 'S')"),
            ql("insert into nprax068 (cpf_prof) values ('11111111111')"),
            ql("insert into nprax075 (cpf_prof) values ('22222222222')"),
            ql("insert into nprax077 (cpf_prof) values ('33333333333')"),
            ql("insert into nprax076 (sg_uf_crm, nu_crm, no_medico) values ('SP', '12345', ' DR JOSE ')"),
            ql("insert into nprax076 (sg_uf_crm, nu_crm, no_medico) values ('SP', '12A45', 'DR LETRA')"),
            ql("insert into nprax076 (sg_uf_crm, nu_crm, no_medico) values ('SP', '0012A45', 'DR ZEROS')"),
            ql("insert into nprax076 (sg_uf_crm, nu_crm, no_medico) values ('RJ', '12345', 'DR RIO')"),
            ql("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values "
               "('P0000001 ', '3550301234567', '3', ' MAIS DE CINCO ')"),
            ql("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values "
               "('P0000001 ', '3550301234567', '5', 'MAIS DE TRES')"),
        });
    }
    // The history test switches the module and does not switch it back itself. Resetting it here
    // also covers a test that ends early on a fatal assertion.
    void TearDown() override
    {
        // TearDown() runs even when SetUp() failed, so dm may not be there yet.
        if (dm) {
            dm->DefineModoHistorico(false);
            dm->DefineCompetenciaHistorico(QString());
            dm->AlternaBaseConsultas(0);
        }
        dmConsultas = nullptr;
        ConsultasTest::TearDown();
    }
};

TEST_F(VinculoTest, ProfessionalKeyByCpfAndLinkUntrimmedInItsOwnRead)
{
    // The key is expected with its trailing blank, exactly as stored. The second case has a known
    // person and establishment but an occupation ANA holds only at the other one, so the result is
    // empty.
    const struct {
        const char *cpf, *unidade, *cbo, *esperado;
    } casos[] = {
        {"11111111111", kUbs, "225142", "P0000001 "},
        {"11111111111", kUbs, "131205", ""},
        {"11111111111", "3550307654321", "131205", "P0000001 "},
        {"22222222222", kUbs, "225142", ""},
        {"99999999999", kUbs, "225142", ""},
        {"11111111111' or '1' = '1", kUbs, "225142", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cpf) + "/" + c.unidade + "/" + c.cbo);
        // The old value must be replaced even when nothing is found; a key left over from an
        // earlier look-up would pass for a match.
        QString profId = ql("stale");
        cons->BuscaProfIdPorCpfVinculo(ql(c.cpf), ql(c.unidade), ql(c.cbo), profId);
        EXPECT_EQ(profId, ql(c.esperado));
        // The transaction must be over after the call, whether or not a key was found.
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}

TEST_F(VinculoTest, OccupationsOfHealthAndRegulated)
{
    // An occupation counts as regulated only if both marks are 'S'. 515105 and 411010 have
    // st_cbo_regula 'S' but no upper case 'S' in tp_cbo_saude, so both answers are false. 223505
    // has a null mark, which counts as not regulated.
    const struct {
        const char *cbo;
        bool saude, regulamentado;
    } casos[] = {
        {"225142", true, true},
        {"131205", true, false},
        // Lower case is no mark.
        {"515105", false, false},
        {"411010", false, false},
        {"223505", true, false},
        {"999999", false, false},
        // Longer than the column: nothing found, no failure.
        {"2251420000", false, false},
        {"", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cbo);
        EXPECT_EQ(cons->CboDeSaude(ql(c.cbo)), c.saude);
        // Checked between the two calls, so that a transaction left open by the first is not
        // hidden by the second.
        EXPECT_FALSE(dm->ibtConsultas.active());
        EXPECT_EQ(cons->CboRegulamentado(ql(c.cbo)), c.regulamentado);
    }
}

TEST_F(VinculoTest, LeavingReasonNamesAndResponsibleLinks)
{
    QString ds = ql("stale");
    // The description is stored with blanks around it and comes back trimmed, unlike the
    // professional key and the justification texts.
    cons->BuscaDescricaoMotivoDesligamento(ql("11"), ds);
    EXPECT_EQ(ds, ql("A PEDIDO"));
    // ds still holds "A PEDIDO" here, so an unknown code has to clear it.
    cons->BuscaDescricaoMotivoDesligamento(ql("99"), ds);
    EXPECT_EQ(ds, QString());

    // The name must match as a whole and in the same case, and % is an ordinary character. The
    // apostrophe is doubled only in the insert statement; the look-up receives the name with a
    // single one.
    const struct {
        const char *nome;
        bool existe;
    } nomes[] = {
        {"ANA", true}, {"ana", false}, {"AN", false}, {"AN%", false}, {"JOÃO D'ÁVILA", true}, {"", false},
    };
    for (const auto &n : nomes) {
        SCOPED_TRACE(n.nome);
        EXPECT_EQ(cons->ExisteNomeProfissional(ql(n.nome)), n.existe);
    }

    // The flag decides which occupation makes the link valid. At the first establishment ANA is a
    // 225142, which passes only with false; at the second she is a 131205, which passes only with
    // true. The last CPF has no link at all.
    const struct {
        const char *unidade, *cpf;
        bool diretor, valido;
    } responsaveis[] = {
        {kUbs, "11111111111", false, true},
        {kUbs, "11111111111", true, false},
        {"3550307654321", "11111111111", true, true},
        {"3550307654321", "11111111111", false, false},
        {kUbs, "22222222222", true, true},
        {kUbs, "22222222222", false, false},
        {kUbs, "99999999999", false, false},
    };
    for (const auto &r : responsaveis) {
        SCOPED_TRACE(std::string(r.unidade) + "/" + r.cpf + (r.diretor ? "/diretor" : ""));
        EXPECT_EQ(cons->VinculoResponsavelValido(ql(r.unidade), ql(r.cpf), r.diretor), r.valido);
    }
}

TEST_F(VinculoTest, NationalBasesOfProfessionalsByCpf)
{
    const char *cpfs[] = {"11111111111", "22222222222", "33333333333", "44444444444"};
    // Each base holds a different CPF, so a routine that read a neighbour's table would fail
    // twice: once for the CPF it misses and once for the one it wrongly finds. The fourth CPF is
    // in none of them.
    const struct {
        const char *base;
        bool (TdmConsultas::*rotina)(const QString &);
        int achado; // index of the CPF that base holds
    } bases[] = {
        {"nprax068", &TdmConsultas::ProfCargaHorariaAcima168, 0},
        {"nprax075", &TdmConsultas::ProfMais5VincPriv, 1},
        {"nprax077", &TdmConsultas::ProfEsfMais3Estab, 2},
    };
    for (const auto &b : bases) {
        // The bound is the length of cpfs and has to grow with it.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(b.base) + "/" + cpfs[i]);
            // The call binds tighter than ->*, hence the outer parentheses; get() supplies the raw
            // pointer that ->* needs.
            EXPECT_EQ((cons.get()->*b.rotina)(ql(cpfs[i])), i == b.achado);
        }
    }
}

TEST_F(VinculoTest, ManagerKeysOfTheBasesOfPublicLinks)
{
    // Each arg() fills the lowest-numbered marker left, so the order is table, CPF, sphere,
    // municipality.
    const QString linha = ql("insert into %1 (cpf_prof, co_esfera_administrativa, co_municipio_gestor) "
                             "values ('%2', '%3', '%4')");
    executa(QStringList{
        // One row of each sphere.
        linha.arg(ql("nprax078"), ql("11111111111"), ql("01"), ql("530010")),
        linha.arg(ql("nprax078"), ql("11111111111"), ql("02"), ql("355030")),
        linha.arg(ql("nprax078"), ql("11111111111"), ql("03"), ql("330455")),
        // Two municipalities of one state under the state sphere, and a
        // row repeated.
        linha.arg(ql("nprax071"), ql("22222222222"), ql("02"), ql("355030")),
        linha.arg(ql("nprax071"), ql("22222222222"), ql("02"), ql("350010")),
        linha.arg(ql("nprax071"), ql("22222222222"), ql("04"), ql("355030")),
        linha.arg(ql("nprax071"), ql("22222222222"), ql("04"), ql("355030")),
    });
    // The key depends on the sphere. 01 stands alone; 02 adds the first two digits of the
    // municipality, so 355030 gives "0235"; 03 adds the whole code. Sphere 04 is reported under
    // 03, giving "03355030". Repeated rows count once, but equal keys from different rows stay:
    // 355030 and 350010 yield "0235" twice, while the two identical 04 rows yield one key.
    const struct {
        bool doisVinculos;
        const char *cpf;
        bool achou;
        QStringList chaves;
    } casos[] = {
        {true, "11111111111", true, {"01", "0235", "03330455"}},
        {false, "11111111111", false, {}},
        {false, "22222222222", true, {"0235", "0235", "03355030"}},
        {true, "22222222222", false, {}},
        {true, "99999999999", false, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.doisVinculos ? "nprax078/" : "nprax071/") + c.cpf);
        // The leftover entry shows that the list is replaced and not appended to, also when the
        // CPF is not found.
        QStringList chaves{ql("stale")};
        const bool achou = c.doisVinculos ? cons->CarregaGestoresProfComDoisVinc(ql(c.cpf), chaves)
                                          : cons->CarregaGestoresProfMais2VincPubl(ql(c.cpf), chaves);
        EXPECT_EQ(achou, c.achou);
        // The order of the keys is not part of the check, so the expected lists are written
        // sorted.
        chaves.sort();
        EXPECT_EQ(chaves, c.chaves);
    }
}

TEST_F(VinculoTest, PhysicianByCouncilNumberWithoutLeadingZeros)
{
    // A number made only of digits loses its leading zeros before the search: "0012345" finds the
    // row stored as 12345. "012A45" keeps its zero and so matches neither 12A45 nor 0012A45. The
    // state must match in case, and the same number in SP and RJ belongs to different physicians.
    // The name comes back trimmed, as ' DR JOSE ' shows.
    const struct {
        const char *uf, *crm, *nome;
    } casos[] = {
        {"SP", "12345", "DR JOSE"},
        {"SP", "0012345", "DR JOSE"},
        {"RJ", "00012345", "DR RIO"},
        // With a letter the number is looked up as typed.
        {"SP", "12A45", "DR LETRA"},
        {"SP", "0012A45", "DR ZEROS"},
        {"SP", "012A45", ""},
        {"MG", "12345", ""},
        {"sp", "12345", ""},
        {"SP", "1' or '1' = '1", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.uf) + "/" + c.crm);
        QString nome = ql("stale");
        cons->BuscaNomeMedicoCrm(ql(c.uf), ql(c.crm), nome);
        EXPECT_EQ(nome, ql(c.nome));
    }
}

TEST_F(VinculoTest, JustificationsOfTheOrdinanceUntrimmed)
{
    // Establishment, professional and article must all match; the last three cases each change one
    // of them and find nothing. The text keeps its outer blanks, so " MAIS DE CINCO " must not be
    // trimmed on the way.
    const struct {
        const char *unidade, *prof, *artigo, *texto;
    } casos[] = {
        {kUbs, "P0000001 ", "3", " MAIS DE CINCO "},
        {kUbs, "P0000001 ", "5", "MAIS DE TRES"},
        {kUbs, "P0000001 ", "4", ""},
        {"3550307654321", "P0000001 ", "3", ""},
        {kUbs, "P0000002", "3", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + "/" + c.prof + "/" + c.artigo);
        QString texto = ql("stale");
        cons->BuscaJustificativaPort134(ql(c.unidade), ql(c.prof), ql(c.artigo), texto);
        EXPECT_EQ(texto, ql(c.texto));
        // The query must be closed after each call, also when no text was found.
        EXPECT_FALSE(cons->qryConsulta1.isOpen());
    }
    // This check takes neither establishment nor article, so any row of the professional is
    // enough; ANA has two.
    EXPECT_TRUE(cons->ProfTemJustificativaPort134(ql("P0000001 ")));
    EXPECT_FALSE(cons->ProfTemJustificativaPort134(ql("P0000002")));
}

TEST_F(VinculoTest, TheMainModulesQueriesReadTheRegistryInTheHistoryConsultation)
{
    // The history database holds no professional, no occupation and no
    // national base; the module's own query follows the switch.
    dm->DefineCompetenciaHistorico(ql("201505"));
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    // From here to the physician's name, the look-ups must still find the rows inserted in SetUp()
    // although the base has been switched.
    EXPECT_TRUE(cons->CboRegulamentado(ql("225142")));
    EXPECT_TRUE(cons->ExisteNomeProfissional(ql("ANA")));
    EXPECT_TRUE(cons->VinculoResponsavelValido(ql(kUbs), ql("11111111111"), false));
    EXPECT_TRUE(cons->ProfCargaHorariaAcima168(ql("11111111111")));
    QString texto;
    cons->BuscaNomeMedicoCrm(ql("SP"), ql("12345"), texto);
    EXPECT_EQ(texto, ql("DR JOSE"));
    // texto still holds "DR JOSE" from the call before, so the empty result also shows that it was
    // overwritten. The justification exists in the registry, which makes an empty answer proof
    // that this query followed the switch.
    cons->BuscaJustificativaPort134(ql(kUbs), ql("P0000001 "), ql("3"), texto);
    EXPECT_EQ(texto, QString());
    EXPECT_FALSE(cons->ProfTemJustificativaPort134(ql("P0000001 ")));
}

TEST_F(VinculoTest, DatabaseErrorsReachTheCaller)
{
    // Without their tables the two look-ups below cannot run, which forces a database error in
    // each.
    executa(QStringList{ql("drop table nprax076"), ql("drop table nprax078")});
    QString nome;
    EXPECT_THROW(cons->BuscaNomeMedicoCrm(ql("SP"), ql("12345"), nome), db::Error);
    QStringList chaves{ql("stale")};
    EXPECT_THROW(cons->CarregaGestoresProfComDoisVinc(ql("11111111111"), chaves), db::Error);
    // The list must be emptied even though the call threw, so that a caller who catches the error
    // does not go on with old keys.
    EXPECT_TRUE(chaves.isEmpty());
    // The component is usable again after the failure.
    EXPECT_TRUE(cons->ProfCargaHorariaAcima168(ql("11111111111")));
}
