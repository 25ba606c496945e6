// The installation's configuration rows: the manager row with its
// administrator and first competence, the row of each station, banks and
// agencies.
#include "CadastrosFixture.h"

#include "uComputador.h"

namespace {

// The name and street carry accents on purpose, because the tests expect them stored without. An
// empty competencia serves the cases that don't look at the history.
TGestor Gestor(const QString &competencia)
{
    TGestor g;
    g.cod_mun = QStringLiteral("355030");
    g.sigla_est = QStringLiteral("XX"); // replaced by the municipality's state
    g.nomegestor = QStringLiteral("Secretaria de Saúde");
    g.logradouro = QStringLiteral("Rua São João");
    g.indgestor = QStringLiteral("1");
    g.indcadastr = QStringLiteral("1");
    g.indtipocad = QStringLiteral("1");
    g.responsavel = QStringLiteral("ADMIN1");
    g.SenhaResponsavel = QStringLiteral("SEGREDO9");
    g.Competencia = competencia;
    return g;
}

// The station is looked up by mac. The value in contador counts only when the save is an import,
// so callers pass different numbers to tell which one was stored.
TComputador Estacao(const QString &mac, const QString &contador)
{
    TComputador c;
    c.no_computador = QStringLiteral("POSTO01");
    c.nu_mac = mac;
    c.banco = QStringLiteral("NAO");
    c.nu_arq_atua_viaweb = contador;
    c.data_atu = QStringLiteral("05/09/2015");
    return c;
}

class GestorEscritaTest : public CadastrosTest {};

TEST_F(GestorEscritaTest, FirstConfigurationThenASecondKeepsTheHistory)
{
    // Both tables are emptied first so that the counts of 1 below can only come from this call.
    // praxgest otherwise starts with a manager row, which the next test reads back.
    executa({QStringLiteral("delete from praxgest"), QStringLiteral("delete from volkhist")});
    ASSERT_TRUE(cad->GravaDadosGestor(Gestor(QStringLiteral("201601")), 0)) << log().toStdString();
    // With one row, each max() is simply that row's value, so count and fields can be compared as
    // one string. XX has become SP, the state of municipality 355030, the accents are gone, and
    // responsavel reads ADMIN although the user below is found as ADMIN1.
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '|' || max(sigla_est) || '|' || max(nomegestor) || '|' || "
                                   "max(logradouro) || '|' || max(responsavel) from praxgest")),
              QStringLiteral("1|SP|Secretaria de Saude|Rua Sao Joao|ADMIN"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '|' || max(competencia) from volkhist")),
              QStringLiteral("1|201601"));
    TUsuario administrador;
    administrador.Nome = QStringLiteral("ADMIN1");
    ASSERT_TRUE(dm->LeUsuario(administrador));
    EXPECT_EQ(administrador.Administrador, QStringLiteral("S"));
    TGestor atual;
    // Reads the row back through the query module as well, so the corrected state is checked on
    // the path that returns a whole record.
    cons->RetornaGestor(atual);
    EXPECT_EQ(atual.sigla_est, QStringLiteral("SP"));

    // The second save must replace the manager row without touching volkhist. Had 201703 been
    // added or written over the first entry, max(competencia) would return it, since it sorts
    // after 201601.
    TGestor segundo = Gestor(QStringLiteral("201703"));
    segundo.nomegestor = QStringLiteral("OUTRO NOME");
    ASSERT_TRUE(cad->GravaDadosGestor(segundo, 0));
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '|' || max(nomegestor) from praxgest")),
              QStringLiteral("1|OUTRO NOME"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '|' || max(competencia) from volkhist")),
              QStringLiteral("1|201601"));
}

// The save covers both a user and a manager row, and a false return speaks only for the latter:
// ADMIN1 must still read back as an administrator afterwards.
TEST_F(GestorEscritaTest, AFailingManagerRowKeepsTheAdministratorAndNeverLogsThePassword)
{
    TGestor g = Gestor(QString());
    g.indgestor = QStringLiteral("12"); // wider than its column
    EXPECT_FALSE(cad->GravaDadosGestor(g, 0));
    // The trailing space in the tag keeps 007 from matching a longer number that begins with the
    // same digits.
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 007 ")));
    // SEGREDO9 is the password in the record passed in, so finding it anywhere in the log would
    // mean the failure message had copied it.
    EXPECT_FALSE(log().contains(QStringLiteral("SEGREDO9")));
    TUsuario administrador;
    administrador.Nome = QStringLiteral("ADMIN1");
    ASSERT_TRUE(dm->LeUsuario(administrador));
    EXPECT_EQ(administrador.Administrador, QStringLiteral("S"));
    // The row that was there before the call must survive the failed write unchanged.
    EXPECT_EQ(valor(QStringLiteral("select nomegestor from praxgest")), QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE"));
}

TEST_F(GestorEscritaTest, StationRows)
{
    // The apostrophe checks that the address reaches the database intact. A writer that pasted it
    // unescaped into its SQL would break the statement.
    const QString mac = QStringLiteral("00:1A:2B:3C:4D:'E");
    // An address of two spaces counts as missing: the save returns false and no row appears.
    EXPECT_FALSE(cad->GravaDadosLPRAX000(Estacao(QStringLiteral("  "), QStringLiteral("3")), Gestor(QString()), false));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax000")), 0);

    ASSERT_TRUE(cad->GravaDadosLPRAX000(Estacao(mac, QStringLiteral("4")), Gestor(QString()), true)) << log().toStdString();
    // The doubled quote stands for the single apostrophe in mac. The same query runs after each
    // save, so only the counter should change between results, while nomegestor comes from the
    // manager record passed along.
    const QString consulta = QStringLiteral(
        "select nu_arq_atua_viaweb || '|' || statusmov || '|' || nomegestor || '|' || no_computador "
        "from lprax000 where nu_mac = '00:1A:2B:3C:4D:''E'");
    EXPECT_EQ(valor(consulta), QStringLiteral("4|1|Secretaria de Saude|POSTO01"));
    // Not importing: the station keeps its counter whatever the record says.
    ASSERT_TRUE(cad->GravaDadosLPRAX000(Estacao(mac, QStringLiteral("9")), Gestor(QString()), false));
    EXPECT_EQ(valor(consulta), QStringLiteral("4|1|Secretaria de Saude|POSTO01"));
    // Importing writes the counter the record carries.
    ASSERT_TRUE(cad->GravaDadosLPRAX000(Estacao(mac, QStringLiteral("9")), Gestor(QString()), true));
    EXPECT_EQ(valor(consulta), QStringLiteral("9|1|Secretaria de Saude|POSTO01"));
    // Three saves with one address leave one row, so nu_mac decides between inserting and
    // updating.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax000")), 1);
    // A new station that is not importing starts at 0.
    ASSERT_TRUE(cad->GravaDadosLPRAX000(Estacao(QStringLiteral("AA"), QStringLiteral("7")), Gestor(QString()), false));
    EXPECT_EQ(valor(QStringLiteral("select nu_arq_atua_viaweb from lprax000 where nu_mac = 'AA'")), QStringLiteral("0"));
}

// The first argument selects the operation: 1 inserts, 2 updates, 3 deletes, and 4 is refused and
// logged. The steps build on each other, so their order matters: the update needs the inserted row
// and the last insert needs the emptied table.
TEST_F(GestorEscritaTest, BankAndAgencyOperations)
{
    TBanco banco;
    banco.cod_banco = QStringLiteral("001");
    banco.descricao = QStringLiteral("Banco do Brasília");
    banco.data_atu = QStringLiteral("05/09/2015");
    TAgencia agencia;
    agencia.num_agen = QStringLiteral("12'34");
    agencia.nome_agenc = QStringLiteral("Agência D'Ávila");
    agencia.uf_agenc = QStringLiteral("SP");
    agencia.cod_banco = QStringLiteral("001");
    agencia.data_atu = QStringLiteral("05/09/2015");
    // This row lets the agency writer turn SP into 35. Without it the letters would be stored as
    // given, as ZZ is further down.
    executa(QStringLiteral("insert into nprax013 (uf, sigla, descricao) values ('35', 'SP', 'SAO PAULO')"));
    // max() over an empty table is null, and joining a null makes the whole string null. With
    // coalesce an empty table gives "0|" instead.
    const QString bancoSql = QStringLiteral("select count(*) || '|' || coalesce(max(descricao), '') from lprax023");
    const QString agenciaSql = QStringLiteral(
        "select count(*) || '|' || coalesce(max(nome_agenc), '') || '|' || coalesce(max(uf_agenc), '') from lprax024");

    ASSERT_TRUE(cad->GravaDadosBanco(1, banco, false)) << log().toStdString();
    EXPECT_EQ(valor(bancoSql), QStringLiteral("1|Banco do Brasilia"));
    ASSERT_TRUE(cad->GravaDadosAgencia(1, agencia, false)) << log().toStdString();
    // The name loses its apostrophe as well as its accents, and the state is stored as the code
    // 35.
    EXPECT_EQ(valor(agenciaSql), QStringLiteral("1|Agencia DAvila|35"));

    // The copy keeps cod_banco 001, so operation 2 finds the existing row. A count of 2 would mean
    // it had inserted.
    TBanco outro = banco;
    outro.descricao = QStringLiteral("BANCO NOVO");
    ASSERT_TRUE(cad->GravaDadosBanco(2, outro, false));
    EXPECT_EQ(valor(bancoSql), QStringLiteral("1|BANCO NOVO"));
    agencia.nome_agenc = QStringLiteral("CENTRO");
    agencia.uf_agenc = QStringLiteral("ZZ"); // letters of no known state stay as they are
    ASSERT_TRUE(cad->GravaDadosAgencia(2, agencia, false));
    EXPECT_EQ(valor(agenciaSql), QStringLiteral("1|CENTRO|ZZ"));

    EXPECT_FALSE(cad->GravaDadosBanco(4, banco, false));
    EXPECT_FALSE(cad->GravaDadosAgencia(4, agencia, false));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 0030 ")));
    EXPECT_TRUE(log().contains(QStringLiteral("uDmCadastros 0033 ")));

    // The agency carries the bank's code 001, so it goes before the bank. "0||" is a count of zero
    // followed by two empty fields.
    ASSERT_TRUE(cad->GravaDadosAgencia(3, agencia, false));
    EXPECT_EQ(valor(agenciaSql), QStringLiteral("0||"));
    ASSERT_TRUE(cad->GravaDadosBanco(3, banco, false));
    EXPECT_EQ(valor(bancoSql), QStringLiteral("0|"));

    TBanco semData = banco;
    // The text has the right form but names no real day. The table is empty here, so a duplicate
    // key can't be the reason for the refusal, and no row may be left with a missing date.
    semData.data_atu = QStringLiteral("31/02/2015");
    EXPECT_FALSE(cad->GravaDadosBanco(1, semData, false));
    EXPECT_EQ(valor(bancoSql), QStringLiteral("0|"));
}

} // namespace
