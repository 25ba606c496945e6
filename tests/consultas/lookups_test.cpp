// Look-ups of the query module: places, postal codes, banks and users;
// establishments, professionals and reference codes. Each on fresh copies of
// the template databases, with the rows each case needs written by SQL.
#include "ConsultasFixture.h"

#include "uConselhoCbo.h"
#include "uPacoteXml.h"
#include "uReferenciasIniciais.h"

#include <QDate>
#include <QFile>

#include <functional>

namespace {

// Common base for the look-up tests. It adds three helpers to ConsultasTest: log() to read the
// error log, lugares() to fill the place tables and executaCep() to write to the postal code
// database. EstabelecimentosTest derives from it and adds establishments on top.
class LookupsTest : public ConsultasTest {
protected:
    // Runs the base set-up and then conecta(), so a test body can start with its own SQL and
    // look-ups at once. A derived class that overrides this has to call it first, as
    // EstabelecimentosTest does.
    void SetUp() override
    {
        ConsultasTest::SetUp();
        conecta();
    }

    // Returns the whole error log, or an empty string when the file cannot be opened. Since Qt
    // compares a null and an empty QString as equal, checking the result against QString() accepts
    // both no file and an empty file.
    QString log() const
    {
        QFile f(pasta() + QStringLiteral("zarvo_erro.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Fills the place tables with rows chosen to tell the rules apart. 350000 is the state's own
    // row and bears the same name as the capital, 355030, whose name has blanks around it and
    // whose flags mix lower and upper case. 350010 has its flags set to N, and 330455 has none.
    // The state table holds SP alone, under the number 35, so RJ has a municipality but no state
    // description.
    void lugares()
    {
        executa(QStringList{
            ql("insert into nprax005 (cod_mun, nome_mun, uf, tp_pacto, tp_envia_volk, tp_pleno_origem) "
               "values ('350000', 'SÃO PAULO', 'SP', null, null, null)"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf, tp_pacto, tp_envia_volk, tp_pleno_origem, populacao) "
               "values ('355030', ' SÃO PAULO ', 'SP', 's', 's', 'S', 11253503)"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf, tp_pacto, tp_envia_volk, tp_pleno_origem) "
               "values ('350010', 'ADAMANTINA', 'SP', 'n', 'n', 'N')"),
            ql("insert into nprax005 (cod_mun, nome_mun, uf) values ('330455', 'RIO DE JANEIRO', 'RJ')"),
            ql("insert into nprax013 (uf, sigla, descricao) values ('35', 'SP', ' São Paulo ')"),
        });
    }

    // Runs the statements on the postal code database, which is separate from the one executa()
    // writes to. They share one transaction of their own, committed at the end so that the
    // look-ups, which read through another transaction, find the rows.
    void executaCep(const QStringList &sqls)
    {
        db::Transaction tr(&dm->ibDbCep);
        tr.start();
        db::Query q(&dm->ibDbCep, &tr);
        for (const QString &s : sqls) {
            q.setSql(s);
            q.exec();
        }
        tr.commit();
    }
};

// ---------------------------------------------------------------------------
// Places

TEST_F(LookupsTest, PlacesLookUpsTellStatesFromMunicipalitiesAndEmptyWhatIsMissing)
{
    lugares();
    using Busca = std::function<QString(TdmConsultas &)>;
    // Turns a look-up of the form (code, output) into a function the table below can hold. The
    // output starts as "lixo", so a look-up that leaves it untouched fails the cases that expect
    // an empty string. The capture is by value because f and arg are gone once this lambda
    // returns.
    auto texto = [](void (TdmConsultas::*f)(const QString &, QString &), const char *arg) -> Busca {
        return [=](TdmConsultas &c) {
            QString r = QStringLiteral("lixo");
            (c.*f)(ql(arg), r);
            return r;
        };
    };
    // Each case gives the look-up, its argument and the text it must leave. The state code 350000
    // shows the difference between the first two look-ups: BuscaNomeMunicipio gives nothing for
    // it, BuscaNomeMunicipioOuEstado gives its name.
    const struct {
        const char *nome;
        Busca busca;
        const char *esperado;
    } casos[] = {
        {"nome of a state's own code", texto(&TdmConsultas::BuscaNomeMunicipio, "350000"), ""},
        {"nome of a municipality, trimmed", texto(&TdmConsultas::BuscaNomeMunicipio, "355030"), "SÃO PAULO"},
        {"nome of a missing code", texto(&TdmConsultas::BuscaNomeMunicipio, "999999"), ""},
        {"nome or state of a state", texto(&TdmConsultas::BuscaNomeMunicipioOuEstado, "350000"), "SÃO PAULO"},
        {"nome or state of a municipality", texto(&TdmConsultas::BuscaNomeMunicipioOuEstado, "350010"), "ADAMANTINA"},
        {"uf of a municipality", texto(&TdmConsultas::BuscaUfMunicipio, "330455"), "RJ"},
        {"uf of a missing code", texto(&TdmConsultas::BuscaUfMunicipio, "999999"), ""},
        {"state description, trimmed", texto(&TdmConsultas::BuscaDescricaoUf, "SP"), "São Paulo"},
        {"state description of an unknown sigla", texto(&TdmConsultas::BuscaDescricaoUf, "RJ"), ""},
        {"tp_pacto upper-cased", texto(&TdmConsultas::BuscaTpPacto, "355030"), "S"},
        {"tp_pacto of a null column", texto(&TdmConsultas::BuscaTpPacto, "350000"), ""},
        {"tp_envia_volk upper-cased", texto(&TdmConsultas::BuscaTpEnviaVolk, "350010"), "N"},
        // A value that would break a quoted literal is only a value.
        {"nome of a code with an apostrophe", texto(&TdmConsultas::BuscaNomeMunicipio, "35' or '1'='1"), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.busca(*cons), ql(c.esperado));
    }
    // The same two variables serve both calls, so the second one has to empty the values the first
    // one filled in.
    QString nome, uf;
    cons->BuscaNomeUfMunicipio(QStringLiteral("355030"), nome, uf);
    EXPECT_EQ(nome, ql("SÃO PAULO"));
    EXPECT_EQ(uf, QStringLiteral("SP"));
    cons->BuscaNomeUfMunicipio(QStringLiteral("999999"), nome, uf);
    EXPECT_EQ(nome, QString());
    EXPECT_EQ(uf, QString());

    // The sigla is compared as it is written: "SP" is found and "sp" is not.
    EXPECT_TRUE(cons->ExisteUf(QStringLiteral("SP")));
    EXPECT_FALSE(cons->ExisteUf(QStringLiteral("sp")));
    EXPECT_FALSE(cons->ExisteUf(QStringLiteral("MG")));
    // True for the stored flag 'S', false for 'N', and false as well when the municipality has no
    // row.
    EXPECT_TRUE(cons->MunicipioPlenoOrigem(QStringLiteral("355030")));
    EXPECT_FALSE(cons->MunicipioPlenoOrigem(QStringLiteral("350010")));
    EXPECT_FALSE(cons->MunicipioPlenoOrigem(QStringLiteral("999999")));
    // A look-up that fails also gives an empty result, so the empty results expected above would
    // hide an SQL error. An empty log shows that they came from finding no row, also for the code
    // with the apostrophe.
    EXPECT_EQ(log(), QString());
}

// BuscaCodigoCapital is static and gets its answer without the place tables: lugares() is not
// called here, and SP still gives 355030. The sigla is neither trimmed nor upper-cased, so " SP"
// and "sp" give an empty code.
TEST_F(LookupsTest, CapitalsAreFoundByTheExactUpperCaseSiglaOnly)
{
    const struct {
        const char *uf, *capital;
    } casos[] = {
        {"SP", "355030"}, {"sp", ""}, {"DF", "530010"}, {"RJ", "330455"}, {"TO", "172100"},
        {"RS", "431490"}, {"", ""},   {"XX", ""},       {" SP", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.uf);
        // Starting from "lixo" makes sure that an unknown sigla empties the output instead of
        // leaving the old value.
        QString cod = QStringLiteral("lixo");
        TdmConsultas::BuscaCodigoCapital(ql(c.uf), cod);
        EXPECT_EQ(cod, ql(c.capital));
    }
}

// The result of CarregaMunicipio does not tell whether a municipality was found: it is true for
// the state's code too. A caller has to look at cod_mun, which is emptied when there is none,
// while the other fields may still hold an earlier record.
TEST_F(LookupsTest, MunicipalityRecordLeavesStatesOutAndEmptiesOnlyItsKey)
{
    lugares();
    TMunicipio m;
    // Both fields get a mark, so that the field that is emptied can be told from the one that is
    // left alone.
    m.nome_mun = QStringLiteral("antes");
    m.cod_mun = QStringLiteral("antes");
    EXPECT_TRUE(cons->CarregaMunicipio(QStringLiteral("350000"), false, m));
    EXPECT_EQ(m.cod_mun, QString());
    EXPECT_EQ(m.nome_mun, QStringLiteral("antes"));
    // With false as the second argument the look-up ends its read itself, whether it found a row
    // (as below) or not (as here).
    EXPECT_FALSE(dm->ibtConsultas.active());

    EXPECT_TRUE(cons->CarregaMunicipio(QStringLiteral("355030"), false, m));
    EXPECT_EQ(m.cod_mun, QStringLiteral("355030"));
    EXPECT_EQ(m.nome_mun, ql(" SÃO PAULO ")); // as stored
    EXPECT_EQ(m.uf, QStringLiteral("SP"));
    // The record keeps the flag in its stored case, 's', whereas BuscaTpPacto gives "S" for the
    // same row. Code that compares the field has to allow for both cases.
    EXPECT_EQ(m.tp_pacto, QStringLiteral("s"));
    EXPECT_EQ(m.tp_pleno_origem, QStringLiteral("S"));
    // The population is a number in the insert and text in the record.
    EXPECT_EQ(m.populacao, QStringLiteral("11253503"));
    EXPECT_FALSE(dm->ibtConsultas.active());

    // Inside the caller's read the read is left running.
    ASSERT_TRUE(dm->ReiniciaConsulta(true));
    EXPECT_TRUE(cons->CarregaMunicipio(QStringLiteral("350010"), true, m));
    EXPECT_EQ(m.nome_mun, QStringLiteral("ADAMANTINA"));
    EXPECT_TRUE(dm->ibtConsultas.active());
    // The test started this read itself, and CarregaMunicipio left it running, so it is ended
    // here.
    dm->ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Postal codes

TEST_F(LookupsTest, MunicipalityOfAPostalCodeFollowsTheExpectedCodeTheNameFlagAndTheFilter)
{
    // The names and the filters need the municipality rows, while the postal codes come from the
    // other database.
    lugares();
    // Three postal codes: one of the capital, one of 350010, and one that points to 123456, a
    // municipality with no row. The last one separates what comes from the postal code row from
    // what needs the municipality row.
    executaCep({QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')"),
                QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('17800000', 'SP', '350010')"),
                QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('99999999', 'XX', '123456')")});
    // The first three cases show that the hyphen and the outer blanks are taken out of the postal
    // code. Without name or filter, an expected code that differs from the one found empties the
    // result: 01001000 belongs to 355030, so expecting 350010 gives nothing. Filter "P" keeps
    // 355030, whose flags say S, "N" keeps 350010, whose flags say N, and "C" keeps the capital.
    // 99999999 gives its code 123456, but no name, as there is no municipality row to take it
    // from.
    const struct {
        const char *cep, *esperado;
        bool nome;
        const char *filtro, *resultado;
    } casos[] = {
        {"01001-000", "", false, "", "355030"},
        {"01001000", "", false, "", "355030"},
        {" 01001-000 ", "", false, "", "355030"},
        {"01001000", "355030", false, "", "355030"},
        {"01001000", "350010", false, "", ""},
        // With the name or a filter the expected code plays no part.
        {"01001000", "350010", true, "", "SÃO PAULO"},
        {"01001000", "350010", false, "P", "355030"},
        {"01001000", "", false, "N", ""},
        {"17800000", "", false, "N", "350010"},
        {"17800000", "", true, "P", ""},
        {"01001000", "", true, "C", "SÃO PAULO"},
        {"01001000", "", false, "C", "355030"},
        {"17800000", "", false, "C", ""},
        {"99999999", "", false, "", "123456"},
        {"99999999", "", true, "", ""},
        {"00000000", "", false, "", ""},
    };
    for (const auto &c : casos) {
        // The trace spells out the inputs, since several cases share a postal code and differ in
        // the expected code, the name flag or the filter.
        SCOPED_TRACE(std::string(c.cep) + " " + c.esperado + " " + (c.nome ? "nome" : "") + " " + c.filtro);
        QString r = QStringLiteral("lixo");
        cons->BuscaMunicipioPorCep(ql(c.cep), ql(c.esperado), r, c.nome, ql(c.filtro));
        EXPECT_EQ(r, ql(c.resultado));
    }
    // After the whole series, which includes postal codes that were not found, no read of the
    // postal code database is left running.
    EXPECT_FALSE(dm->ibTCep.active());

    // Unlike BuscaMunicipioPorCep, this look-up does not clean the postal code, so the form with
    // the hyphen finds nothing. The state is not simply copied from the postal code row: 99999999
    // is stored there with 'XX', yet the result is empty because 123456 has no municipality row.
    const struct {
        const char *cep, *codMun, *uf;
    } porCep[] = {
        {"01001000", "355030", "SP"},
        {"01001-000", "", ""}, // exactly as received
        {"99999999", "123456", ""},
    };
    for (const auto &c : porCep) {
        SCOPED_TRACE(c.cep);
        // Both outputs start with junk, so each must be written even when nothing is found.
        QString cod = QStringLiteral("lixo"), uf = QStringLiteral("lixo");
        cons->BuscaMunicipioUfPorCep(ql(c.cep), cod, uf);
        EXPECT_EQ(cod, ql(c.codMun));
        EXPECT_EQ(uf, ql(c.uf));
    }
    EXPECT_EQ(log(), QString());
}

// ---------------------------------------------------------------------------
// Banks and agencies

TEST_F(LookupsTest, BankAndAgencyRecordsEmptyTheirOwnFieldsAndLookUpTheSigla)
{
    // The agency's sigla comes from the state table: uf_agenc '35' leads to 'SP' through the row
    // that lugares() writes.
    lugares();
    executa(QStringList{
        QStringLiteral("insert into lprax023 (cod_banco, descricao, data_atu) "
                       "values ('001', 'BANCO DO BRASIL  ', timestamp '2015-03-15 10:20:30')"),
        QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc, data_atu) "
                       "values ('001', '1234', ' CENTRO ', '35', timestamp '2015-03-16 00:00:00')"),
        QStringLiteral("insert into lprax024 (cod_banco, num_agen, nome_agenc, uf_agenc) "
                       "values ('001', '9999', 'SEM UF', null)"),
    });
    TBanco b;
    // A mark in a history field. It has to survive both a row that is found and one that is not,
    // because outside a history consultation the record's history fields are not touched.
    b.cmpt_ini = QStringLiteral("mantido");
    EXPECT_TRUE(cons->CarregaBanco(QStringLiteral("001"), b));
    EXPECT_EQ(b.cod_banco, QStringLiteral("001"));
    EXPECT_EQ(b.descricao, QStringLiteral("BANCO DO BRASIL  ")); // as stored
    // A date with a time other than midnight is written with the time. The agency below is stored
    // with 00:00:00 and gives the date alone, "16/03/2015".
    EXPECT_EQ(b.data_atu, QStringLiteral("15/03/2015 10:20:30"));
    EXPECT_FALSE(dm->ibtConsultas.active());
    // As with municipalities, the result is true although bank 999 does not exist. The emptied
    // cod_banco is what tells the caller.
    EXPECT_TRUE(cons->CarregaBanco(QStringLiteral("999"), b));
    EXPECT_EQ(b.cod_banco, QString());
    EXPECT_EQ(b.descricao, QString());
    EXPECT_EQ(b.data_atu, QString());
    EXPECT_EQ(b.cmpt_ini, QStringLiteral("mantido"));

    TAgencia a;
    a.cmpt_ini = QStringLiteral("mantido");
    EXPECT_TRUE(cons->CarregaAgencia(QStringLiteral("001"), QStringLiteral("1234"), a));
    EXPECT_EQ(a.num_agen, QStringLiteral("1234"));
    // The agency name is trimmed here, while CarregaBanco keeps the blanks of the bank's
    // description and BuscaNomeAgencia those of the agency name.
    EXPECT_EQ(a.nome_agenc, QStringLiteral("CENTRO"));
    EXPECT_EQ(a.uf_agenc, QStringLiteral("35"));
    EXPECT_EQ(a.sigla, QStringLiteral("SP"));
    EXPECT_EQ(a.cod_banco, QStringLiteral("001"));
    EXPECT_EQ(a.data_atu, QStringLiteral("16/03/2015"));
    // The record still holds "SP" from the agency before. This agency has a null state, so the
    // sigla must be emptied and not carried over.
    EXPECT_TRUE(cons->CarregaAgencia(QStringLiteral("001"), QStringLiteral("9999"), a));
    EXPECT_EQ(a.nome_agenc, QStringLiteral("SEM UF"));
    EXPECT_EQ(a.sigla, QString());
    // Number 1234 exists under bank 001 but not under 002: the agency is found by bank and number
    // together.
    EXPECT_TRUE(cons->CarregaAgencia(QStringLiteral("002"), QStringLiteral("1234"), a));
    EXPECT_EQ(a.num_agen, QString());
    EXPECT_EQ(a.nome_agenc, QString());
    EXPECT_EQ(a.cmpt_ini, QStringLiteral("mantido"));
    EXPECT_FALSE(dm->ibtConsultas.active());

    QString nome = QStringLiteral("lixo");
    cons->BuscaNomeAgencia(QStringLiteral("001"), QStringLiteral("1234"), nome);
    EXPECT_EQ(nome, QStringLiteral(" CENTRO ")); // as stored
    // The variable still holds " CENTRO " from the call before, so an agency that is not found has
    // to empty it.
    cons->BuscaNomeAgencia(QStringLiteral("001"), QStringLiteral("0000"), nome);
    EXPECT_EQ(nome, QString());
}

TEST_F(LookupsTest, BankAndAgencyReadersTrimTakeTheDateOnlyWhenAskedAndTheHistoryOnlyInTheConsultation)
{
    // Builds a result row by hand, so LeBanco and LeAgencia are tried without running a query. One
    // row carries the columns of both records, and each reader takes its own by name.
    QList<packet::Field> campos;
    for (const char *nome : {"cod_banco", "num_agen", "nome_agenc", "uf_agenc", "descricao", "data_atu", "cmpt_ini",
                             "cmpt_fim", "dt_hist"}) {
        packet::Field f;
        f.name = ql(nome);
        campos << f;
    }
    // The values pair with the column names above by position, so the two lists must keep the same
    // order. The texts have blanks around them to show the trimming, and the two dates are a date
    // with time and a plain date.
    const packet::Row linha = {QStringLiteral(" 001 "), QStringLiteral(" 1234 "), QStringLiteral(" CENTRO "),
                               QStringLiteral(" 35 "), QStringLiteral(" BANCO "),
                               QDateTime(QDate(2015, 3, 15), QTime(10, 20, 30)), QStringLiteral(" 201503 "),
                               QStringLiteral("999912"), QDate(2015, 3, 31)};
    const TCampos dados(campos, linha);
    // Tries the four combinations of history and date, because the two switches must work
    // independently: data_atu depends on the argument alone, the history fields on the competence
    // alone.
    for (const bool historico : {false, true}) {
        for (const bool comData : {false, true}) {
            SCOPED_TRACE(std::string(historico ? "history " : "") + (comData ? "with date" : "without date"));
            // A competence set on the data module puts the readers in history mode, and an empty
            // one takes them out of it. The row holds the history columns in both modes, so the
            // difference comes from this setting and not from the data.
            dm->DefineCompetenciaHistorico(historico ? QStringLiteral("201503") : QString());
            TBanco b;
            cons->LeBanco(dados, comData, b);
            EXPECT_EQ(b.cod_banco, QStringLiteral("001"));
            EXPECT_EQ(b.descricao, QStringLiteral("BANCO"));
            EXPECT_EQ(b.data_atu, comData ? QStringLiteral("15/03/2015 10:20:30") : QString());
            EXPECT_EQ(b.cmpt_ini, historico ? QStringLiteral("201503") : QString());
            EXPECT_EQ(b.dt_hist, historico ? QStringLiteral("31/03/2015") : QString());
            TAgencia a;
            // LeAgencia does not look up the sigla and leaves the field as it is. Filling it from
            // the state table is a step that CarregaAgencia adds.
            a.sigla = QStringLiteral("SP");
            cons->LeAgencia(dados, comData, a);
            EXPECT_EQ(a.num_agen, QStringLiteral("1234"));
            EXPECT_EQ(a.nome_agenc, QStringLiteral("CENTRO"));
            EXPECT_EQ(a.uf_agenc, QStringLiteral("35"));
            EXPECT_EQ(a.sigla, QStringLiteral("SP"));
            EXPECT_EQ(a.data_atu, comData ? QStringLiteral("15/03/2015 10:20:30") : QString());
            EXPECT_EQ(a.cmpt_fim, historico ? QStringLiteral("999912") : QString());
        }
    }
    // The last round leaves the competence at 201503, and it stays set in the data module until it
    // is changed, so it is cleared here.
    dm->DefineCompetenciaHistorico(QString());
}

// The result is true only when the three parts are filled. The parts that exist are given even
// when it is false, so a caller cannot take a filled output as a sign of a complete account.
TEST_F(LookupsTest, MaintainerAccountIsCompleteOnlyWithBankAgencyAndAccount)
{
    executa(QStringList{
        QStringLiteral("insert into lprax005 (cnpj_mant, cod_banco, num_agenc, conta_cc) "
                       "values ('11111111000111', '001', '1234', '55555')"),
        QStringLiteral("insert into lprax005 (cnpj_mant, cod_banco, num_agenc, conta_cc) "
                       "values ('22222222000122', '001', '1234', null)"),
        QStringLiteral("insert into lprax005 (cnpj_mant, cod_banco, num_agenc, conta_cc) "
                       "values ('33333333000133', null, '1234', '55555')"),
    });
    // The second maintainer lacks the account and the third the bank: a null column comes out as
    // an empty string and makes the result false. The last one has no row, and its three outputs
    // are emptied.
    const struct {
        const char *cnpj;
        bool completa;
        const char *banco, *agencia, *conta;
    } casos[] = {
        {"11111111000111", true, "001", "1234", "55555"},
        {"22222222000122", false, "001", "1234", ""},
        {"33333333000133", false, "", "1234", "55555"},
        {"44444444000144", false, "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cnpj);
        QString banco = QStringLiteral("x"), agencia = QStringLiteral("x"), conta = QStringLiteral("x");
        EXPECT_EQ(cons->BuscaContaMantenedora(ql(c.cnpj), banco, agencia, conta), c.completa);
        EXPECT_EQ(banco, ql(c.banco));
        EXPECT_EQ(agencia, ql(c.agencia));
        EXPECT_EQ(conta, ql(c.conta));
    }
}

// ---------------------------------------------------------------------------
// Users

TEST_F(LookupsTest, UserListOfAnEmptyTableOpensNothing)
{
    // With no users the list closes what it opened before returning 0, so a caller that gets 0 has
    // nothing to read and nothing to end.
    EXPECT_EQ(cons->AbreListaUsuarios(), 0);
    EXPECT_FALSE(cons->qryConsulta1.isOpen());
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(LookupsTest, UserListGivesEachUserAsStoredWithTheAccessCodesOfItsStoredName)
{
    // NOME-A has no access codes and NOME-B has two, which shows that each user gets the codes
    // stored under its own name.
    executa(QStringList{
        QStringLiteral("insert into usuarios (a, b, c) values ('NOME-A', 'SENHA-A', 'S')"),
        QStringLiteral("insert into usuarios (a, b, c) values ('NOME-B', 'SENHA-B', 'N')"),
        QStringLiteral("insert into AcessosUsuario (a, b) values ('NOME-B', 'COD-1')"),
        QStringLiteral("insert into AcessosUsuario (a, b) values ('NOME-B', 'COD-2')"),
    });
    // The count tells the caller how many times to call ProximoUsuario. The read must stay open
    // until then, as each of those calls takes the next user from it.
    ASSERT_EQ(cons->AbreListaUsuarios(), 2);
    EXPECT_TRUE(dm->ibtConsultas.active());
    QList<TUsuario> lidos;
    for (int i = 0; i < 2; ++i) {
        TUsuario u;
        // ProximoUsuario has to empty NomeAnterior, so junk is put there first.
        u.NomeAnterior = QStringLiteral("lixo");
        cons->ProximoUsuario(u);
        lidos << u;
    }
    // The test does not depend on the order in which the users come, so they are sorted by name
    // before being checked by index. The access codes are sorted further down for the same reason.
    std::sort(lidos.begin(), lidos.end(), [](const TUsuario &x, const TUsuario &y) { return x.Nome < y.Nome; });
    EXPECT_EQ(lidos[0].Nome, QStringLiteral("NOME-A"));
    EXPECT_EQ(lidos[0].Senha, QStringLiteral("SENHA-A"));
    EXPECT_EQ(lidos[0].Administrador, QStringLiteral("S"));
    EXPECT_EQ(lidos[0].NomeAnterior, QString());
    EXPECT_TRUE(lidos[0].Acessos.isEmpty());
    EXPECT_EQ(lidos[1].Nome, QStringLiteral("NOME-B"));
    QStringList acessos = lidos[1].Acessos;
    acessos.sort();
    EXPECT_EQ(acessos, (QStringList{QStringLiteral("COD-1"), QStringLiteral("COD-2")}));
    // Past the end: an empty user.
    TUsuario fim;
    cons->ProximoUsuario(fim);
    EXPECT_EQ(fim.Nome, QString());
    // Reading past the last user does not end the read; the caller does that when it is done with
    // the list.
    dm->ReiniciaConsulta(false);
}

// ---------------------------------------------------------------------------
// Establishments

class EstabelecimentosTest : public LookupsTest {
protected:
    // Adds three establishments to the place rows. The first has a sphere, a maintainer and an
    // empty deactivation reason, the second has no sphere but has a reason, and the third has
    // neither sphere nor maintainer but has a reason. The expected counts and lists of the tests
    // below rest on these differences, so a change here shifts them.
    void SetUp() override
    {
        LookupsTest::SetUp();
        lugares();
        executa(QStringList{
            QStringLiteral("insert into nprax006 (cod_esfadm, descricao) values ('02', 'ESTADUAL ')"),
            QStringLiteral("insert into lprax005 (cnpj_mant, r_social) values ('11111111000111', ' MANTENEDORA ')"),
            estab("355030", "0000001", "HOSPITAL A ", "02", "11111111000111", ""),
            estab("355030", "0000002", "D'ÁVILA", null(), "11111111000111", "01"),
            estab("350010", "0000003", "POSTO C", null(), null(), "02"),
        });
    }
    // Passed to estab() for a column that must be SQL null. This differs from "", which is stored
    // as an empty text, as the first establishment's deactivation reason is.
    static const char *null() { return nullptr; }
    // Builds the insert for one establishment. The key is the municipality code followed by the
    // registry number: "355030" and "0000001" give "3550300000001". The last columns hold the same
    // values in each row, so that the search for duplicates finds several establishments at once.
    static QString estab(const char *mun, const char *volk, const char *nome, const char *esfera, const char *mant,
                         const char *motivo)
    {
        // The fixture's own constants as SQL literals.
        auto v = [](const char *s) {
            if (!s)
                return QStringLiteral("null");
            // Apostrophes are doubled, so D'ÁVILA becomes 'D''ÁVILA' and the literal stays whole.
            return QStringLiteral("'%1'").arg(QString::fromUtf8(s).replace(u'\'', QStringLiteral("''")));
        };
        // The seven values go to a single arg() call, which replaces the place markers in one
        // pass, so a percent sign inside a value would not be taken for another marker.
        return QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, cod_esfadm, cnpj_mant, "
                              "cd_motivo_desab, cnpj, cpf, r_social, cod_zoqwux) values "
                              "(%1, %2, %3, %4, %5, %6, %7, 'CNPJ', 'CPF', 'RAZAO', 'ZOQ')")
            .arg(v((std::string(mun) + volk).c_str()), v(volk), v(nome), v(mun), v(esfera), v(mant), v(motivo));
    }
};

TEST_F(EstabelecimentosTest, EmptyBaseHasNoEstablishments)
{
    EXPECT_FALSE(cons->BaseSemEstabelecimentos());
    executa(QStringLiteral("delete from lprax004"));
    EXPECT_TRUE(cons->BaseSemEstabelecimentos());
    // An empty municipality means no restriction, so this counts the whole table.
    EXPECT_EQ(cons->ContaEstabelecimentos(QString()), 0);
}

TEST_F(EstabelecimentosTest, KeysNamesAndCountsOfEstablishments)
{
    // One variable is used for the text look-ups of this test, so a look-up that finds nothing
    // must empty what the one before it left there.
    QString s = QStringLiteral("lixo");
    cons->BuscaUnidadeId(QStringLiteral("0000001"), s);
    EXPECT_EQ(s, QStringLiteral("3550300000001"));
    EXPECT_FALSE(dm->ibtConsultas.active());
    cons->BuscaUnidadeId(QStringLiteral("7777777"), s);
    EXPECT_EQ(s, QString());
    cons->BuscaUnidadeIdSemTransacao(QStringLiteral("0000002"), s);
    EXPECT_EQ(s, QStringLiteral("3550300000002"));
    cons->BuscaVolk(QStringLiteral("3500100000003"), s);
    EXPECT_EQ(s, QStringLiteral("0000003"));
    EXPECT_TRUE(cons->ExisteUnidade(QStringLiteral("3500100000003")));
    EXPECT_FALSE(cons->ExisteUnidade(QStringLiteral("3500100000009")));

    // By volk when it is given, by the key otherwise; as stored.
    cons->BuscaNomeEstabelecimento(QStringLiteral("0000001"), QStringLiteral("3500100000003"), s);
    EXPECT_EQ(s, QStringLiteral("HOSPITAL A "));
    cons->BuscaNomeEstabelecimento(QString(), QStringLiteral("3500100000003"), s);
    EXPECT_EQ(s, QStringLiteral("POSTO C"));

    // The empty code counts the establishments of both municipalities, 2 + 1 = 3. 330455 exists as
    // a municipality but has no establishment, and gives 0.
    const struct {
        const char *mun;
        int total;
    } contagens[] = {{"", 3}, {"355030", 2}, {"350010", 1}, {"330455", 0}};
    for (const auto &c : contagens) {
        SCOPED_TRACE(c.mun);
        EXPECT_EQ(cons->ContaEstabelecimentos(ql(c.mun)), c.total);
    }
    // The first two establishments belong to this maintainer. The third has a null maintainer and
    // is not counted.
    EXPECT_EQ(cons->ContaEstabelecimentosMantenedora(QStringLiteral("11111111000111")), 2);
    EXPECT_EQ(cons->ContaEstabelecimentosMantenedora(QStringLiteral("99999999000199")), 0);
    cons->BuscaRazaoSocialMantenedora(QStringLiteral("11111111000111"), s);
    EXPECT_EQ(s, QStringLiteral("MANTENEDORA"));

    cons->BuscaEsferaAdmEstab(QStringLiteral("0000001"), s);
    // The code and the trimmed description are joined by a hyphen: '02' and 'ESTADUAL ' give
    // "02-ESTADUAL". The second establishment has no sphere, and the result is then empty, without
    // a stray hyphen.
    EXPECT_EQ(s, QStringLiteral("02-ESTADUAL"));
    cons->BuscaEsferaAdmEstab(QStringLiteral("0000002"), s);
    EXPECT_EQ(s, QString());
    EXPECT_EQ(log(), QString());
}

TEST_F(EstabelecimentosTest, ManagementLevelFromTheProgrammesOfTheEstablishment)
{
    // The first establishment has one programme with ind_estmun '1' and one with '2', the second
    // has two with '1', and the third has one with '2'.
    executa(QStringList{
        QStringLiteral("insert into nprax012 (cod_prog, descricao) values ('01', 'A')"),
        QStringLiteral("insert into nprax012 (cod_prog, descricao) values ('02', 'B')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000001', '01', '1')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000001', '02', '2')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000002', '01', '1')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3550300000002', '02', '1')"),
        QStringLiteral("insert into lprax007 (unidade_id, cod_prog, ind_estmun) values ('3500100000003', '01', '2')"),
    });
    // The level comes from the set of distinct indicators, not from the number of programmes: '1'
    // and '2' together give DUPLA, '1' twice is still ESTADUAL, and '2' alone gives MUNICIPAL. No
    // programme at all gives an empty text.
    const struct {
        const char *unidade, *tipo;
    } casos[] = {{"3550300000001", "DUPLA"},
                 {"3550300000002", "ESTADUAL"},
                 {"3500100000003", "MUNICIPAL"},
                 {"3500100000009", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidade);
        QString t = QStringLiteral("lixo");
        cons->BuscaTipoGestao(ql(c.unidade), t);
        EXPECT_EQ(t, ql(c.tipo));
    }
}

TEST_F(EstabelecimentosTest, TeachingHospitalStatusAgainstTheOpenCompetence)
{
    // Competence 201508 has a generation date and 201509 has none, which makes 201509 the open
    // one. The final competences are set before it, equal to it and after it.
    executa(QStringList{
        QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('201508', date '2015-09-01')"),
        QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('201509', null)"),
        QStringLiteral("insert into lprax049 (volk, cmpt_inicial, cmpt_final) values ('0000001', '201301', '201508')"),
        QStringLiteral("insert into lprax049 (volk, cmpt_inicial, cmpt_final) values ('0000002', '201301', '201509')"),
        QStringLiteral("insert into lprax049 (volk, cmpt_inicial, cmpt_final) values ('0000004', '201301', '201612')"),
    });
    // 1 means that there is no row, 2 that the period ended before the open competence, and 3 that
    // it still runs. The final competence counts as part of the period: 201509 against the open
    // 201509 gives 3, while 201508 gives 2.
    const struct {
        const char *volk;
        int situacao;
    } casos[] = {{"0000001", 2}, {"0000002", 3}, {"0000003", 1}, {"0000004", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.volk);
        EXPECT_EQ(cons->SituacaoHospitalEnsino(ql(c.volk)), c.situacao);
    }
}

TEST_F(EstabelecimentosTest, NationalHabilitationNeedsAHabilitationOfTypeOne)
{
    executa(QStringList{
        QStringLiteral("insert into nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao) values ('0101', 'M', '2')"),
        QStringLiteral("insert into nprax051 (cd_habilitacao, ds_habilitacao, tp_habilitacao) values ('0202', 'N', '1')"),
    });
    // A habilitation of type '1' is already in the reference table, but no establishment has it,
    // so the answer is false.
    EXPECT_FALSE(cons->ExisteHabilitacaoNacional());
    executa(QStringLiteral("insert into lprax045 (unidade_id, co_habilitacao) values ('3550300000001', '0101')"));
    // An establishment now has a habilitation, but of type '2', which does not count as national.
    EXPECT_FALSE(cons->ExisteHabilitacaoNacional());
    executa(QStringLiteral("insert into lprax045 (unidade_id, co_habilitacao) values ('3550300000002', '0202')"));
    EXPECT_TRUE(cons->ExisteHabilitacaoNacional());
}

TEST_F(EstabelecimentosTest, DuplicatesByKindWithTheExcludedKeyLeftOut)
{
    // The kind chooses the column compared: 2 is the registry number, 3 the cnpj, 4 the cpf, 5 the
    // trade name, 6 the r_social and 8 the cod_zoqwux. Kinds 1 and 7 give an empty list even for
    // "CPF", a value that kind 4 finds three times. The excluded key lets an establishment be
    // checked without finding itself: for kind 3, leaving out 3550300000001 keeps the other two.
    // The names come trimmed, so 'HOSPITAL A ' is listed as "HOSPITAL A".
    const struct {
        int tipo;
        const char *valor, *excluir;
        QStringList nomes;
    } casos[] = {
        {2, "0000001", "", {QStringLiteral("HOSPITAL A")}},
        {2, "0000001", "3550300000001", {}},
        {3, "CNPJ", "3550300000001", {ql("D'ÁVILA"), QStringLiteral("POSTO C")}},
        {4, "CPF", "", {QStringLiteral("HOSPITAL A"), ql("D'ÁVILA"), QStringLiteral("POSTO C")}},
        {5, "D'ÁVILA", "", {ql("D'ÁVILA")}},
        {6, "RAZAO", "3500100000003", {QStringLiteral("HOSPITAL A"), ql("D'ÁVILA")}},
        {7, "CPF", "", {}},
        {8, "ZOQ", "3550300000002", {QStringLiteral("HOSPITAL A"), QStringLiteral("POSTO C")}},
        {1, "CPF", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.valor);
        // The list starts with an entry of its own, because the look-up has to replace the
        // contents and not add to them.
        QStringList lista{QStringLiteral("lixo")};
        cons->ListaEstabelecimentosDuplicados(c.tipo, ql(c.valor), lista, ql(c.excluir));
        // Both lists are sorted, so the order of the names is not part of what is checked.
        lista.sort();
        QStringList esperado = c.nomes;
        esperado.sort();
        EXPECT_EQ(lista, esperado);
    }
    EXPECT_EQ(log(), QString());
}

TEST_F(EstabelecimentosTest, DeactivatedEstablishmentsReportStaysOpenOnlyWithRows)
{
    // With an empty municipality the report covers all of them. The first establishment is left
    // out: its deactivation reason is an empty text, which counts as not deactivated, just as a
    // null would not name a reason.
    EXPECT_TRUE(cons->AbreRlEstabDesativados(QString()));
    EXPECT_TRUE(dm->ibtConsultas.active());
    QStringList volks;
    // The report leaves the query on its first row, so the loop reads first and moves on
    // afterwards.
    while (!cons->qryConsultaRl0.eof()) {
        volks << cons->qryConsultaRl0.asString(QStringLiteral("volk"));
        cons->qryConsultaRl0.next();
    }
    // Ordered by managing municipality, then registry number.
    EXPECT_EQ(volks, (QStringList{QStringLiteral("0000003"), QStringLiteral("0000002")}));
    // A report that returned true leaves its read open for the caller, who has to end it after the
    // last row.
    dm->ReiniciaConsulta(false);

    EXPECT_TRUE(cons->AbreRlEstabDesativados(QStringLiteral("350010")));
    EXPECT_EQ(cons->qryConsultaRl0.asString(QStringLiteral("volk")), QStringLiteral("0000003"));
    dm->ReiniciaConsulta(false);

    // Without rows the report closes its query and ends the read before returning false, so the
    // caller must not expect a query to read from.
    EXPECT_FALSE(cons->AbreRlEstabDesativados(QStringLiteral("330455")));
    EXPECT_FALSE(cons->qryConsultaRl0.isOpen());
    EXPECT_FALSE(dm->ibtConsultas.active());
}

TEST_F(EstabelecimentosTest, MobileEmergencyBaseDescriptionAndMunicipality)
{
    executa(QStringLiteral("insert into nprax083 (unidade_id, seq_base, ds_base, cod_mun) "
                           "values ('3550300000001', '1', ' BASE NORTE ', ' 355030 ')"));
    QString ds = QStringLiteral("lixo"), mun = QStringLiteral("lixo");
    // A base is found by the establishment's key together with its sequence number. Sequence 2
    // does not exist for this establishment, and the calls below have to empty both outputs.
    cons->BuscaDescricaoBaseSamu(QStringLiteral("3550300000001"), QStringLiteral("1"), ds);
    cons->BuscaMunicipioBaseSamu(QStringLiteral("3550300000001"), QStringLiteral("1"), mun);
    EXPECT_EQ(ds, QStringLiteral("BASE NORTE"));
    EXPECT_EQ(mun, QStringLiteral("355030"));
    cons->BuscaDescricaoBaseSamu(QStringLiteral("3550300000001"), QStringLiteral("2"), ds);
    cons->BuscaMunicipioBaseSamu(QStringLiteral("3550300000001"), QStringLiteral("2"), mun);
    EXPECT_EQ(ds, QString());
    EXPECT_EQ(mun, QString());
}

// ---------------------------------------------------------------------------
// Professionals and links

TEST_F(EstabelecimentosTest, ProfessionalsByCpfIdentityAndKeyAndTheirLinks)
{
    // P1 has an identity document and one link, while P2 has a CPF and a name only. The occupation
    // and the kind of link are written before the link that refers to them.
    executa(QStringList{
        QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, codorgemis, num_ident) "
                       "values ('P1', '12345678901', ' MARIA ', '10', '123')"),
        QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof) values ('P2', '98765432100', 'JOSE')"),
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225125', ' MEDICO CLINICO ')"),
        QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo) "
                       "values ('010101', '01', '01', '01')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux) "
                       "values ('3550300000001', 'P1', '225125', '010101', 'S')"),
    });
    QString nome = QStringLiteral("x"), id = QStringLiteral("x"), cpf = QStringLiteral("x");
    cons->BuscaProfissionalPorCpf(QStringLiteral("12345678901"), nome, id);
    EXPECT_EQ(nome, QStringLiteral("MARIA"));
    EXPECT_EQ(id, QStringLiteral("P1"));
    EXPECT_FALSE(dm->ibtConsultas.active());
    cons->BuscaProfissionalPorCpf(QStringLiteral("00000000000"), nome, id);
    EXPECT_EQ(nome, QString());
    EXPECT_EQ(id, QString());
    // The identity is the issuing body and the number together: 10 with 123 finds P1, and 11 with
    // the same number finds nobody.
    cons->BuscaProfissionalPorIdentidade(QStringLiteral("10"), QStringLiteral("123"), cpf, nome);
    EXPECT_EQ(cpf, QStringLiteral("12345678901"));
    EXPECT_EQ(nome, QStringLiteral(" MARIA ")); // as stored
    cons->BuscaProfissionalPorIdentidade(QStringLiteral("11"), QStringLiteral("123"), cpf, nome);
    EXPECT_EQ(cpf, QString());
    // By CPF when it is given, by the key otherwise.
    cons->BuscaNomeProfissional(QStringLiteral("98765432100"), QStringLiteral("P1"), nome);
    EXPECT_EQ(nome, QStringLiteral("JOSE"));
    cons->BuscaNomeProfissional(QString(), QStringLiteral("P1"), nome);
    EXPECT_EQ(nome, QStringLiteral("MARIA"));
    cons->BuscaCpfProfissional(QStringLiteral("P2"), cpf);
    EXPECT_EQ(cpf, QStringLiteral("98765432100"));

    // The first case is the stored link, and each of the others changes exactly one of its five
    // parts. A part left out of the comparison would make its case come out true.
    const struct {
        const char *unidade, *prof, *cbo, *vinc, *wux;
        bool existe;
    } vinculos[] = {
        {"3550300000001", "P1", "225125", "010101", "S", true},
        {"3550300000002", "P1", "225125", "010101", "S", false},
        {"3550300000001", "P2", "225125", "010101", "S", false},
        {"3550300000001", "P1", "225130", "010101", "S", false},
        {"3550300000001", "P1", "225125", "010102", "S", false},
        {"3550300000001", "P1", "225125", "010101", "N", false},
    };
    for (const auto &v : vinculos) {
        SCOPED_TRACE(std::string(v.unidade) + v.prof + v.cbo + v.vinc + v.wux);
        EXPECT_EQ(cons->ExisteVinculoProf(ql(v.unidade), ql(v.prof), ql(v.cbo), ql(v.vinc), ql(v.wux)), v.existe);
    }
}

TEST_F(EstabelecimentosTest, HealthAgentsWhoLeftOver90DaysAgoInOneTeamOrAny)
{
    // The leaving dates are counted back from today, so the 90-day limit can be tested at its edge
    // on whatever day the test runs.
    const QDate hoje = QDate::currentDate();
    // Inserts a team member who left diasAtras days ago. Municipality, sequence and establishment
    // are fixed, so the area alone tells the teams apart.
    auto membro = [&](const char *area, const char *prof, const char *cbo, const char *minima, int diasAtras) {
        return QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                              "fl_equipeminima, dt_desligamento) values ('355030', '%1', '1', '%2', '3550300000001', "
                              "'%3', '%4', date '%5')")
            .arg(QLatin1String(area), QLatin1String(prof), QLatin1String(cbo), QLatin1String(minima),
                 hoje.addDays(-diasAtras).toString(Qt::ISODate));
    };
    // Teams 0001 and 0002 differ by a single day, 91 against 90, and "over 90" leaves the second
    // one out. The two members of team 0003 left long ago, but each fails another condition: one
    // has a different occupation, the other is outside the minimum team.
    executa(QStringList{
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('515105', 'ACS')"),
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225125', 'MEDICO')"),
        QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('P1', 'A')"),
        QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('P2', 'B')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id) "
                       "values ('355030', '0001', '1', '3550300000001')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id) "
                       "values ('355030', '0002', '1', '3550300000001')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id) "
                       "values ('355030', '0003', '1', '3550300000001')"),
        membro("0001", "P1", "515105", "1", 91),
        membro("0002", "P1", "515105", "1", 90),
        // Not a health agent, or not of the minimum team: never counted.
        membro("0003", "P1", "225125", "1", 200),
        membro("0003", "P2", "515105", "0", 200),
    });
    // The first case searches all teams and finds the member of 0001. In the last one the blank
    // area drops the whole restriction, not just the area, so the result is again true.
    const struct {
        const char *mun, *area, *seq;
        bool existe;
    } casos[] = {
        {"", "", "", true},
        {"355030", "0001", "1", true},
        {"355030", "0002", "1", false},
        {"355030", "0003", "1", false},
        {"355030", " ", "1", true}, // a blank part: every team
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mun) + "/" + c.area + "/" + c.seq);
        EXPECT_EQ(cons->ExisteAcsDesligado90Dias(ql(c.mun), ql(c.area), ql(c.seq)), c.existe);
    }
}

// ---------------------------------------------------------------------------
// Reference codes

TEST_F(LookupsTest, OccupationProviderAndShiftDescriptions)
{
    executa(QStringList{
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225125', ' MEDICO CLINICO ')"),
        QStringLiteral("insert into nprax044 (cd_prest, cod_esfadm, reten_trib, ds_prest) "
                       "values ('1', '02', '10', ' PUBLICO ')"),
        QStringLiteral("insert into nprax011 (cod_turnat, descricao) values ('03', ' MANHA E TARDE ')"),
    });
    QString s = QStringLiteral("lixo");
    cons->BuscaDescricaoCbo(QStringLiteral("225125"), s);
    EXPECT_EQ(s, QStringLiteral("MEDICO CLINICO"));
    cons->BuscaDescricaoCbo(QStringLiteral("000000"), s);
    EXPECT_EQ(s, QString());
    // The provider is found by the administrative sphere and the tax retention code together, here
    // 02 and 10; cd_prest is not part of the search. With retention 11 the description is emptied.
    cons->BuscaDescricaoPrestador(QStringLiteral("02"), QStringLiteral("10"), s);
    EXPECT_EQ(s, QStringLiteral(" PUBLICO ")); // as stored
    EXPECT_FALSE(dm->ibtConsultas.active());
    cons->BuscaDescricaoPrestador(QStringLiteral("02"), QStringLiteral("11"), s);
    EXPECT_EQ(s, QString());
    cons->BuscaDescricaoTurnoAtendimento(QStringLiteral("03"), s);
    EXPECT_EQ(s, QStringLiteral("MANHA E TARDE"));
    cons->BuscaDescricaoTurnoAtendimento(QStringLiteral("04"), s);
    EXPECT_EQ(s, QString());
}

TEST_F(LookupsTest, SchoolingOfAnOccupation)
{
    // The first occupation accepts two levels of schooling and the second one. 999999 has no row
    // at all.
    executa(QStringList{
        QStringLiteral("insert into nprax045 (cod_cbo, codescolar_mv) values ('225125', '09')"),
        QStringLiteral("insert into nprax045 (cod_cbo, codescolar_mv) values ('225125', '10')"),
        QStringLiteral("insert into nprax045 (cod_cbo, codescolar_mv) values ('515105', '05')"),
    });
    // "5" is accepted where '05' is stored, so a one-digit level is matched with its leading zero.
    // An empty level is refused once the occupation has rows.
    const struct {
        const char *cbo, *escolaridade;
        bool valida;
    } casos[] = {
        {"225125", "09", true}, {"225125", "10", true}, {"225125", "05", false},
        {"225125", "", false},  {"515105", "5", true},  {"999999", "01", true}, // no row: anything goes
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cbo) + "/" + c.escolaridade);
        EXPECT_EQ(cons->ValidaEscolaridadeCbo(ql(c.cbo), ql(c.escolaridade)), c.valida);
    }
}

TEST_F(LookupsTest, CouncilsOfAnOccupation)
{
    // The first occupation has one council marked 'S' and one marked 'N', the second only one
    // marked 'N'.
    executa(QStringList{
        QStringLiteral("insert into nprax048 (cod_crm, cbo, critica_cb) values ('71', '225125', 'S')"),
        QStringLiteral("insert into nprax048 (cod_crm, cbo, critica_cb) values ('72', '225125', 'N')"),
        QStringLiteral("insert into nprax048 (cod_crm, cbo, critica_cb) values ('73', '223505', 'N')"),
    });
    // The two questions differ. ExisteConselhoCbo asks whether there is a row for the pair,
    // whatever its mark. ValidaConselhoCbo asks whether the council may be used, which takes a row
    // marked 'S' or an occupation without rows. So 72 exists but is not valid, and 71 for 999999
    // is valid but does not exist.
    const struct {
        const char *cbo, *conselho;
        bool existe, valida;
    } casos[] = {
        {"225125", "71", true, true},
        {"225125", "72", true, false},  // its row does not check the council
        {"225125", "", false, false},
        {"223505", "73", true, false},  // only rows marked "N"
        {"999999", "71", false, true},  // no rows: any council
        {"2251", "71", true, true},     // the occupation is searched inside the column
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cbo) + "/" + c.conselho);
        EXPECT_EQ(cons->ExisteConselhoCbo(ql(c.cbo), ql(c.conselho)), c.existe);
        EXPECT_EQ(cons->ValidaConselhoCbo(ql(c.cbo), ql(c.conselho)), c.valida);
    }
    EXPECT_FALSE(dm->ibtConsultas.active());
}

// The councils a new installation carries: each link the professional
// editor's check meets in the month passes with the occupation's own council
// (the doctor with the council of medicine, the nursing staff with the
// nursing council), and the community agent, whom no council registers,
// with none.
TEST_F(LookupsTest, TheShippedCouncilsPairTheMonthsOccupationsWithTheirOwnCouncils)
{
    // The list is read from the template file itself and not retyped here, so a change to that
    // file is checked against the cases below.
    TListaCodigos lista;
    QString erro;
    ASSERT_TRUE(LeListaCodigos(QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias/nprax048.txt"), lista,
                               erro))
        << erro.toStdString();
    // The inserts below take the values by position, l[0] to l[2]. With the columns in another
    // order they would go into the wrong fields, so the test stops here.
    ASSERT_EQ(lista.colunas, (QStringList{"cod_crm", "cbo", "critica_cb"}));
    QStringList sqls;
    for (const QStringList &l : std::as_const(lista.linhas))
        sqls << QStringLiteral("insert into nprax048 (cod_crm, cbo, critica_cb) values ('%1', '%2', '%3')")
                    .arg(l[0], l[1], l[2]);
    executa(sqls);
    // In these cases 71 is the council expected for the doctors and 66 the one for the nursing
    // staff. Each of those occupations is also tried with another council or with none, and has to
    // be refused. 515105 passes with an empty council and with 66, as the list puts no demand on
    // it.
    const struct {
        const char *cbo, *conselho;
        bool aceito;
    } casos[] = {
        {"225142", "71", true},  {"225125", "71", true},  {"225142", "66", false}, {"225142", "", false},
        {"223565", "66", true},  {"223505", "66", true},  {"223565", "71", false}, {"223565", "", false},
        {"322245", "66", true},  {"322205", "66", true},  {"322245", "75", false}, {"223293", "75", true},
        {"515105", "", true},    {"515105", "66", true},  // no council registers the community agent
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cbo) + "/" + c.conselho);
        // The check the professional editor makes of a link.
        EXPECT_EQ(ConselhoAceitoNoCbo(*cons, ql(c.cbo), ql(c.conselho)), c.aceito);
    }
}

TEST_F(LookupsTest, LinkCodePartsAreDescribedAsFarAsTheCodeGoes)
{
    // The rows with an empty last part are there for codes that stop early: a code without a
    // subtype is looked up with an empty subtype and finds 'SEM SUB'.
    executa(QStringList{
        QStringLiteral("insert into nprax056 (cd_vinculacao, ds_vinculacao) values ('01', ' EMPREGATICIO ')"),
        QStringLiteral("insert into nprax056 (cd_vinculacao, ds_vinculacao) values ('', 'VAZIO')"),
        QStringLiteral("insert into nprax057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('01', '01', ' CLT ')"),
        QStringLiteral("insert into nprax057 (cd_vinculacao, tp_vinculo, ds_vinculo) values ('01', '', 'SEM TIPO')"),
        QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo) "
                       "values ('010101', '01', '01', '01', ' PRAZO ')"),
        QStringLiteral("insert into nprax058 (ind_vinc, cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo) "
                       "values ('0101', '01', '01', '', 'SEM SUB')"),
    });
    // The code is read in parts of two characters. "010101" gives 01, 01 and 01 and finds a
    // description for each. "01" has an empty type, which finds 'SEM TIPO', and there is no
    // subtype row for it. "020101" has an unknown first part: that look-up alone answers with a
    // fixed text, while the other two give an empty one.
    const struct {
        const char *codigo, *vinculacao, *tipo, *sub;
    } casos[] = {
        {"010101", "EMPREGATICIO", "CLT", "PRAZO"},
        {"0101", "EMPREGATICIO", "CLT", "SEM SUB"},
        {"01", "EMPREGATICIO", "SEM TIPO", ""},
        {"", "VAZIO", "", ""},
        {"020101", "Não Identificado", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        QString v = QStringLiteral("x"), t = QStringLiteral("x"), s = QStringLiteral("x");
        cons->BuscaDescricaoVinculacao(ql(c.codigo), v);
        cons->BuscaDescricaoTipoVinculo(ql(c.codigo), t);
        cons->BuscaDescricaoSubVinculo(ql(c.codigo), s);
        EXPECT_EQ(v, ql(c.vinculacao));
        EXPECT_EQ(t, ql(c.tipo));
        EXPECT_EQ(s, ql(c.sub));
    }
}

TEST_F(LookupsTest, AFailedLookUpIsLoggedAndGivesTheEmptyResult)
{
    // Dropping the tables makes the look-ups fail in the database itself, which is different from
    // finding no row.
    executa(QStringList{QStringLiteral("drop table nprax045"), QStringLiteral("drop table nprax011")});
    // The failure gives the same answer as an occupation without rows: any schooling is accepted.
    // The caller cannot tell the two apart, and the log is where the difference shows.
    EXPECT_TRUE(cons->ValidaEscolaridadeCbo(QStringLiteral("225125"), QStringLiteral("01")));
    QString s = QStringLiteral("lixo");
    cons->BuscaDescricaoTurnoAtendimento(QStringLiteral("03"), s);
    EXPECT_EQ(s, QString());
    // The read is ended after a failure too, so the next look-up does not start inside a broken
    // one.
    EXPECT_FALSE(dm->ibtConsultas.active());
    // Each entry names the unit and the look-up that failed, so both failures must be found in the
    // same log.
    const QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("uDmConsultas - ValidaEscolaridadeCbo - 001 - "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("uDmConsultas - BuscaDescricaoTurnoAtendimento - 001 - "))) << texto.toStdString();
}

} // namespace
