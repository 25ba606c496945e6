// Maintaining entities: the row reader (a registry row or a movement file's
// packet row), the look-up by CNPJ, the administrative sphere of the
// maintainer's establishments and the maintainer of the establishment being
// loaded.
#include "SatelitesFixture.h"

#include "uCampos.h"

namespace {

// The insert, the look-up and the expected text kLida share this key, which fills the first two
// fields of kLida; changing it here means changing both there.
constexpr char kCnpj[] = "11222333000181";

// Joins the fields in a fixed order with bars, so one comparison covers the whole record and a
// failure prints it in one line. Text written for comparison must follow the same order; an empty
// field still leaves its bar, which is why kLida ends in three bars for the unset cmpt_ini,
// cmpt_fim and dt_hist.
QString Mostra(const TMantenedora &m)
{
    return QStringList{m.cnpj_mant, m.cnpj_mantnovo, m.cod_banco, m.num_agenc, m.r_social, m.ir, m.logradouro,
                       m.numero, m.complement, m.bairro, m.cod_cep, m.reg, m.telefone, m.conta_cc, m.st_fms_fes,
                       m.nu_cnpj_fms_fes, m.usuario, m.data_atu, m.status_mov, m.cod_mun, m.NomeMunicipio,
                       m.co_natureza_jur, m.cmpt_ini, m.cmpt_fim, m.dt_hist}
        .join(u'|');
}

// The maintainer as the reader gives it from the row of mantenedora().
const char kLida[] = "11222333000181|11222333000181|001|1234|FUNDACAO SAUDE|01|RUA B|20|SALA 2|CENTRO|01002000|"
                     "0001|1133335555|12345|1|11222333000999|ADMIN|10/03/2015|2|355030|SAO PAULO|3069|||";

} // namespace

class MantenedoraTest : public SatelitesTest {
protected:
    // Builds one insert and leaves running it to the caller. The argument historia is raw SQL
    // holding three values, for cmpt_ini, cmpt_fim and dt_hist in that order, quotes included;
    // null leaves out both the column names and the values, which must come and go together or the
    // insert would not match up.
    static QString mantenedora(const char *cnpj, const char *codMun, const char *historia = nullptr)
    {
        return QStringLiteral(
                   "insert into lprax005 (cnpj_mant, cod_banco, num_agenc, r_social, ir, logradouro, numero, "
                   "complement, bairro, cod_cep, reg, telefone, conta_cc, st_fms_fes, nu_cnpj_fms_fes, status, "
                   "status_mov, data_atu, usuario, cod_mun, co_natureza_jur%1) values ('%2', '001', '1234', "
                   "' FUNDACAO SAUDE ', '01', 'RUA B', '20', 'SALA 2', 'CENTRO', '01002000', '0001', '1133335555', "
                   "'12345', '1', '11222333000999', '1', '2', date '2015-03-10', ' ADMIN ', '%3', '3069'%4)")
            .arg(historia ? QStringLiteral(", cmpt_ini, cmpt_fim, dt_hist") : QString(), ql(cnpj), ql(codMun),
                 historia ? QStringLiteral(", ") + QLatin1String(historia) : QString());
    }
};

TEST_F(MantenedoraTest, ReaderTakesTheSameRowFromTheRegistryAndFromAMovementFile)
{
    // The blanks stored around the name and the user are gone in kLida. Two of its fields have no
    // column in the insert: cnpj_mantnovo, which starts as a copy of the key, and the municipality
    // name, found through cod_mun 355030.
    executa(mantenedora(kCnpj, "355030"));
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_EQ(Mostra(cons->BuscaMantenedora(ql(kCnpj))), ql(kLida));

    // The movement import reads a packet row with the same column names.
    QList<packet::Field> campos;
    packet::Row linha;
    const struct {
        const char *coluna;
        QVariant valor;
    } colunas[] = {
        {"CNPJ_MANT", ql(kCnpj)},      {"COD_BANCO", ql("001")},          {"NUM_AGENC", ql("1234")},
        {"R_SOCIAL", ql(" FUNDACAO SAUDE ")}, {"IR", ql("01")},           {"LOGRADOURO", ql("RUA B")},
        {"NUMERO", ql("20")},           {"COMPLEMENT", ql("SALA 2")},     {"BAIRRO", ql("CENTRO")},
        {"COD_CEP", ql("01002000")},    {"REG", ql("0001")},              {"TELEFONE", ql("1133335555")},
        {"CONTA_CC", ql("12345")},      {"ST_FMS_FES", ql("1")},          {"NU_CNPJ_FMS_FES", ql("11222333000999")},
        {"STATUS_MOV", ql("2")},        {"DATA_ATU", QDate(2015, 3, 10)}, {"USUARIO", ql(" ADMIN ")},
        {"COD_MUN", ql("355030")},      {"CO_NATUREZA_JUR", ql("3069")},
    };
    // The field list and the value row are parallel: the name at one index belongs to the value at
    // the same index, so both grow in the same pass.
    for (const auto &c : colunas) {
        packet::Field f;
        f.name = ql(c.coluna);
        campos << f;
        linha << c.valor;
    }
    TMantenedora doPacote;
    // This runs before the read is ended because the packet has no municipality name: SAO PAULO in
    // the expected text has to be looked up from COD_MUN.
    cons->LeMantenedora(TCampos(campos, linha), doPacote);
    dm->ReiniciaConsulta(false);
    EXPECT_EQ(Mostra(doPacote), ql(kLida));
}

TEST_F(MantenedoraTest, LookUpByCnpj)
{
    // The second maintainer points to municipality 999999, so one row has a name to find and the
    // other has none.
    executa(QStringList{mantenedora(kCnpj, "355030"), mantenedora("99888777000166", "999999")});
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    // A municipality missing from the municipalities gives an empty name.
    const TMantenedora semMunicipio = cons->BuscaMantenedora(ql("99888777000166"));
    // Key and municipality code are checked first: they show that the row was found, so the empty
    // name below can come just from the missing municipality.
    EXPECT_EQ(semMunicipio.cnpj_mant, ql("99888777000166"));
    EXPECT_EQ(semMunicipio.cod_mun, ql("999999"));
    EXPECT_EQ(semMunicipio.NomeMunicipio, QString());
    // A CNPJ that matches nothing is no error: the key comes back empty.
    EXPECT_EQ(cons->BuscaMantenedora(ql("00000000000000")).cnpj_mant, QString());
    // The CNPJ is a value, never part of the statement; one longer than the
    // column finds nothing.
    EXPECT_EQ(cons->BuscaMantenedora(ql("x' or '1' = '1")).cnpj_mant, QString());
    EXPECT_EQ(cons->BuscaMantenedora(ql(kCnpj) + QLatin1Char('0')).cnpj_mant, QString());
    EXPECT_EQ(cons->BuscaEsferaAdmMantenedora(ql(kCnpj) + QLatin1Char('0')), QString());
    dm->ReiniciaConsulta(false);
}

// In the history consultation the version valid in the chosen competence,
// or nothing when none was valid then.
TEST_F(MantenedoraTest, HistoryGivesTheVersionValidInTheCompetence)
{
    // Both versions share one CNPJ and come from the same helper with the same name, so the update
    // renames the later one, picked by its first month, to tell them apart in the result.
    executa(QStringList{
                mantenedora(kCnpj, "355030", "'201501', '201503', date '2015-01-20'"),
                mantenedora(kCnpj, "355040", "'201504', '999912', date '2015-04-20'"),
                QStringLiteral("update lprax005 set r_social = 'FUNDACAO NOVA' where cmpt_ini = '201504'"),
            },
            true);
    // 201502 lies within 201501 to 201503 and gives the first version; 201507 lies within 201504
    // to 999912 and gives the second; 201412 comes before both, so five empty fields are left,
    // joined by four bars.
    const struct {
        const char *competencia;
        const char *esperado;
    } casos[] = {
        {"201502", "FUNDACAO SAUDE|355030|201501|201503|20/01/2015"},
        {"201507", "FUNDACAO NOVA|355040|201504|999912|20/04/2015"},
        {"201412", "||||"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.competencia);
        // The competence is set before the read begins and changes on each pass, so the same key
        // is looked up three times with three results.
        historico(c.competencia);
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        const TMantenedora m = cons->BuscaMantenedora(ql(kCnpj));
        dm->ReiniciaConsulta(false);
        EXPECT_EQ(QStringList({m.r_social, m.cod_mun, m.cmpt_ini, m.cmpt_fim, m.dt_hist}).join(u'|'),
                  ql(c.esperado));
    }
}

// A maintainer has a sphere of its own only when all its establishments
// share one, and it is "02" or "03".
TEST_F(MantenedoraTest, AdministrativeSphereOfTheMaintainersEstablishments)
{
    // An empty string in esferas is written as null. The pair "02" and null gives no sphere, so an
    // establishment without one counts as a difference and is not skipped.
    const struct {
        const char *nome;
        QStringList esferas;
        const char *esperado;
    } casos[] = {
        {"all state", {"02", "02"}, "02"},
        {"all municipal", {"03"}, "03"},
        {"state and municipal", {"02", "03"}, ""},
        {"one federal", {"01"}, ""},
        {"no establishment", {}, ""},
        {"one without a sphere", {"02", ""}, ""},
    };
    // One counter numbers both the maintainers and the establishments, since rows of earlier cases
    // stay in the table. The first case takes 1 for the CNPJ 55555555000001 and 2 and 3 for its
    // establishments; the second case starts at 4.
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString cnpj = QStringLiteral("5555555500%1").arg(++n, 4, 10, QLatin1Char('0'));
        QStringList linhas;
        for (const QString &esfera : c.esferas) {
            ++n;
            linhas << QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, cnpj_mant, cod_esfadm) "
                                     "values ('355030%1', '%1', 'EST', '%2', %3)")
                          .arg(n, 7, 10, QLatin1Char('0'))
                          .arg(cnpj, esfera.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + esfera + '\'');
        }
        // The case without establishments has no statement to run; its CNPJ is then looked up with
        // no row naming it.
        if (!linhas.isEmpty())
            executa(linhas);
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        EXPECT_EQ(cons->BuscaEsferaAdmMantenedora(cnpj), ql(c.esperado));
        dm->ReiniciaConsulta(false);
    }
}

TEST_F(MantenedoraTest, MaintainerOfTheEstablishmentBeingLoaded)
{
    executa(mantenedora(kCnpj, "355030"));
    // A marker entry: if it is still in the list after the call, the loader left the list alone.
    TMantenedora anterior;
    anterior.cnpj_mant = ql("ANTERIOR");
    const struct {
        const char *nome;
        const char *unidade;
        const char *cnpjMant;
        const char *esperado;
    } casos[] = {
        {"maintainer found", kUnidade, kCnpj, kCnpj},
        {"no such maintainer: the list as it was", kUnidade, "99999999000199", "ANTERIOR"},
        {"no maintainer named", kUnidade, "", "ANTERIOR"},
        {"no establishment", "", kCnpj, "ANTERIOR"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The loader takes no arguments: it reads unidade_id and cnpj_mant from this shared record
        // and writes Mantenedoras in it. Each case rebuilds the record so nothing is carried over
        // from the case before.
        cons->Estabelecimento = TEstabelecimento();
        cons->Estabelecimento.unidade_id = ql(c.unidade);
        cons->Estabelecimento.cnpj_mant = ql(c.cnpjMant);
        cons->Estabelecimento.Mantenedoras = {anterior};
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        cons->CarregaMantenedoraEstab();
        dm->ReiniciaConsulta(false);
        // The size is one in every case: a maintainer that is found replaces the marker and is not
        // added after it.
        ASSERT_EQ(cons->Estabelecimento.Mantenedoras.size(), 1);
        EXPECT_EQ(cons->Estabelecimento.Mantenedoras[0].cnpj_mant, ql(c.esperado));
    }
    // The last case left unidade_id empty, which would make the loader do nothing, so both keys
    // are set again before the whole record is compared.
    cons->Estabelecimento.unidade_id = ql(kUnidade);
    cons->Estabelecimento.cnpj_mant = ql(kCnpj);
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    cons->CarregaMantenedoraEstab();
    dm->ReiniciaConsulta(false);
    EXPECT_EQ(Mostra(cons->Estabelecimento.Mantenedoras[0]), ql(kLida));
}
