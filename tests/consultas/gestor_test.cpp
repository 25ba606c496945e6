// The manager record: loaded at creation from PRAXGEST (incomplete when the
// table is empty), the send-to-national-level flag, the manager row of a
// movement file, the competences of volkhist and the history binding.
#include "ConsultasFixture.h"

#include "uBasesWeb.h"
#include "uComputador.h"

#include <QFile>

#include <tuple>

TEST_F(ConsultasTest, EmptyManagerTableLeavesTheRecordEmptyButForTheCurrentCompetence)
{
    conecta();
    // The first competence has a generation date and the second has none, so 201507 is both the
    // newest and the open one. It is the only value the load can put in the record, because the
    // manager table was just emptied.
    executa({QStringLiteral("delete from PRAXGEST"),
             QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('201506', current_timestamp)"),
             QStringLiteral("insert into volkhist (competencia) values ('201507')")});
    ASSERT_TRUE(cons->DataModuleCreate());
    TGestor g;
    cons->RetornaGestor(g);
    EXPECT_EQ(g.Competencia, QStringLiteral("201507"));
    // A default-constructed record with only the competence copied in serves as the reference, so
    // the comparison shows that the eight other fields listed were left untouched. A field added
    // to TGestor is covered only if it is added to both ties, at the same position.
    TGestor esperado;
    esperado.Competencia = g.Competencia;
    EXPECT_EQ(std::tie(g.sigla_est, g.cod_mun, g.nomegestor, g.indgestor, g.responsavel, g.EnviaBaseNacional,
                       g.DescricaoTipoGestor, g.SenhaResponsavel),
              std::tie(esperado.sigla_est, esperado.cod_mun, esperado.nomegestor, esperado.indgestor,
                       esperado.responsavel, esperado.EnviaBaseNacional, esperado.DescricaoTipoGestor,
                       esperado.SenhaResponsavel));
    EXPECT_FALSE(dm->ibtConsultas.active());

    // The web-base catalogue now names its files by that competence.
    MontaBasesWeb(QStringLiteral("SP"));
    // One matching path is enough, and an empty catalogue fails because the flag then stays false.
    bool achou = false;
    for (const TBaseWeb &b : BasesWeb)
        achou = achou || b.Caminho.contains(QStringLiteral("201507"));
    EXPECT_TRUE(achou);
    cons->DataModuleDestroy();
}

TEST_F(ConsultasTest, ManagerRowIsLoadedAsStoredWithItsTypeNameAndResponsible)
{
    conecta();
    gravaGestor(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("355030"));
    executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    ASSERT_TRUE(cons->DataModuleCreate());
    TGestor g;
    cons->RetornaGestor(g);
    EXPECT_EQ(g.sigla_est, QStringLiteral("SP"));
    EXPECT_EQ(g.cod_mun, QStringLiteral("355030"));
    EXPECT_EQ(g.cnpjzoqwux, QStringLiteral("12345678000199"));
    EXPECT_EQ(g.nomegestor, ql("SECRETARIA DE SÃO JOSÉ"));
    EXPECT_EQ(g.complement, QStringLiteral(" COMPL "));   // as stored
    EXPECT_EQ(g.prefixomaq, QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(g.indtipocad, QStringLiteral("1"));
    EXPECT_EQ(g.responsavel, QStringLiteral("ADMIN"));
    EXPECT_EQ(g.DescricaoTipoGestor, QStringLiteral("Secretaria Municipal"));
    // A row replaces the whole record: the competence is not carried.
    EXPECT_EQ(g.Competencia, QString());
    // Empty because no history competence is chosen here. The history test at the end covers the
    // case where it is filled.
    EXPECT_EQ(g.cmpt_ini, QString());

    QString v;
    // The same string goes through all the getters below, so each one has to overwrite what the
    // previous call left in it.
    cons->RetornaMunicipioGestor(v);
    EXPECT_EQ(v, QStringLiteral("355030"));
    cons->RetornaUfGestor(v);
    EXPECT_EQ(v, QStringLiteral("SP"));
    cons->RetornaTipoGestor(v);
    EXPECT_EQ(v, QStringLiteral("3"));

    // The stored values, newer than the module's record.
    executa(QStringLiteral("update PRAXGEST set indgestor = '1', cod_mun = '330455'"));
    // The Base getters query the table, while the Retorna getters answer from the record held in
    // memory. After the update the type is therefore 1 here but still 3 from RetornaTipoGestor.
    cons->BuscaIndGestorBase(v);
    EXPECT_EQ(v, QStringLiteral("1"));
    cons->BuscaCodMunGestorBase(v);
    EXPECT_EQ(v, QStringLiteral("330455"));
    cons->RetornaTipoGestor(v);
    EXPECT_EQ(v, QStringLiteral("3"));
    // Until the record is reloaded.
    TGestor novo;
    ASSERT_TRUE(cons->CarregaGestor(novo));
    EXPECT_EQ(novo.indgestor, QStringLiteral("1"));
    EXPECT_EQ(novo.DescricaoTipoGestor, QStringLiteral("Secretaria Estadual"));

    // Replaced by assignment, handed out as copies.
    novo.nomegestor = QStringLiteral("OUTRO");
    // The name was changed only in the local copy, so OUTRO can reach g only by way of the
    // module's own record.
    cons->AtribuiGestor(novo);
    cons->RetornaGestor(g);
    EXPECT_EQ(g.nomegestor, QStringLiteral("OUTRO"));
}

TEST_F(ConsultasTest, ManagerSendsToTheNationalLevelByProfileTypeAndMunicipality)
{
    conecta();
    // The stored flag is a lowercase s for 355030 and N for 350010, so the comparison with S must
    // ignore case. 999999 is deliberately left out of the table.
    executa({QStringLiteral("delete from nprax005"),
             QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf, tp_envia_volk) values ('355030', 'SAO PAULO', 'SP', 's')"),
             QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf, tp_envia_volk) values ('350010', 'ADAMANTINA', 'SP', 'N')")});
    // Only profile 1 can send. Types 1, 7 and 8 then send whatever the municipality's flag says,
    // types 0 and 3 follow that flag, and types 2 and 9 do not send even from 355030. For example,
    // 1/0/355030 finds s and gives S, while 1/0/350010 finds N and gives N.
    const struct {
        const char *indcadastr, *indgestor, *codMun, *envia;
    } casos[] = {
        {"1", "1", "350010", "S"}, {"1", "7", "350010", "S"}, {"1", "8", "350010", "S"},
        {"1", "0", "355030", "S"}, {"1", "3", "355030", "S"}, {"1", "0", "350010", "N"},
        {"1", "3", "999999", "N"},   // municipality not in the national table
        {"1", "2", "355030", "N"}, {"1", "9", "355030", "N"},
        {"2", "1", "355030", "N"}, {"2", "0", "355030", "N"},   // an establishment never sends
    };
    for (const auto &c : casos) {
        // The first operand must be a std::string, since two plain char pointers cannot be added.
        // A failure is then labelled like 1/3/999999.
        SCOPED_TRACE(std::string(c.indcadastr) + "/" + c.indgestor + "/" + c.codMun);
        // The flag is worked out while the row is loaded, so every case has to store its row
        // before calling CarregaGestor.
        gravaGestor(ql(c.indcadastr), ql(c.indgestor), ql(c.codMun));
        TGestor g;
        ASSERT_TRUE(cons->CarregaGestor(g));
        EXPECT_EQ(g.EnviaBaseNacional, ql(c.envia));
        EXPECT_FALSE(dm->ibtConsultas.active());
    }
}

TEST_F(ConsultasTest, ManagerTypeNames)
{
    // Codes are matched whole and with case: E has a name but e has none, and 10 is not taken for
    // 1. Code 6 is a gap inside the range and also gives an empty name.
    const struct {
        const char *codigo, *nome;
    } casos[] = {{"0", "Secretaria Mun P. Gestão"}, {"1", "Secretaria Estadual"}, {"2", "Região de Saúde"},
                 {"3", "Secretaria Municipal"}, {"4", "Módulo Assistencial"}, {"5", "Distrito Sanitário"},
                 {"6", ""}, {"7", "Secretaria Municipal Pleno"}, {"8", "Capital"}, {"9", "Microrregião"},
                 {"E", "Estabelecimento"}, {"e", ""}, {"", ""}, {"10", ""}};
    for (const auto &c : casos) {
        // Seeded with junk so that an unknown code must actively clear the output; leaving the
        // argument alone would fail the test.
        QString nome = QStringLiteral("lixo");
        TdmConsultas::BuscaDescricaoTipoGestor(ql(c.codigo), nome);
        EXPECT_EQ(nome, ql(c.nome)) << c.codigo;
    }
}

TEST_F(ConsultasTest, LoadFailureIsReportedAndLogged)
{
    conecta();
    // A missing table makes the query itself fail, unlike an empty table, with which
    // DataModuleCreate still returns true.
    executa(QStringLiteral("drop table PRAXGEST"));
    EXPECT_FALSE(cons->DataModuleCreate());
    TGestor g;
    // The record can still be asked for after a failed load and comes back empty, and the error
    // path must also leave ibtConsultas inactive.
    cons->RetornaGestor(g);
    EXPECT_EQ(g.cod_mun, QString());
    EXPECT_FALSE(dm->ibtConsultas.active());
    QFile log(pasta() + QStringLiteral("zarvo_erro.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("uDmConsultas - CarregaGestor - 001 - ")));
}

TEST_F(ConsultasTest, ManagerAndMachineOfAMovementFileAreReadTrimmed)
{
    using packet::Field;
    QList<Field> campos;
    // One name is in upper case and the others in lower case, yet all must be found, so the lookup
    // by field name cannot depend on case.
    const QStringList nomes = {QStringLiteral("COD_MUN"), QStringLiteral("nomegestor"), QStringLiteral("responsavel"),
                               QStringLiteral("no_computador"), QStringLiteral("nu_arq_atua_viaweb"),
                               QStringLiteral("data_atu")};
    for (const QString &n : nomes) {
        Field f;
        f.name = n;
        campos << f;
    }
    // Index 5 is data_atu, whose value in the row is a QDate. Reordering the names means changing
    // this index and the order of the row values too.
    campos[5].type = packet::FieldType::Date;
    // The counter is kept only if the trimmed text is a whole number: " 12 " gives 12, while text,
    // null and 1.5 all give 0, with no rounding to 1.
    const struct {
        QVariant viaweb;
        const char *esperado;
    } casos[] = {{QStringLiteral(" 12 "), "12"}, {QStringLiteral("abc"), "0"}, {QVariant(), "0"},
                 {QStringLiteral("1.5"), "0"}};
    conecta();
    for (const auto &c : casos) {
        packet::Row linha = {QStringLiteral(" 355030 "), ql(" SÃO PAULO "), QStringLiteral(" ADMIN"),
                             QStringLiteral(" PC-01 "), c.viaweb, QDate(2015, 9, 11)};
        // Both records start with a value in a field the packet lacks, to show that reading
        // replaces the whole record instead of filling in only the fields found.
        TGestor g;
        g.EnviaBaseNacional = QStringLiteral("S");
        TComputador m;
        m.banco = QStringLiteral("F");
        cons->LeGestorComputador(campos, linha, g, m);
        EXPECT_EQ(g.cod_mun, QStringLiteral("355030"));
        EXPECT_EQ(g.nomegestor, ql("SÃO PAULO"));
        EXPECT_EQ(g.responsavel, QStringLiteral("ADMIN"));
        EXPECT_EQ(g.sigla_est, QString());          // not in the packet
        EXPECT_EQ(g.EnviaBaseNacional, QString());
        EXPECT_EQ(m.no_computador, QStringLiteral("PC-01"));
        EXPECT_EQ(m.banco, QString());
        EXPECT_EQ(m.data_atu, QStringLiteral("11/09/2015"));
        EXPECT_EQ(m.nu_arq_atua_viaweb, ql(c.esperado));
    }
}

// ---------------------------------------------------------------------------
// Competences

TEST_F(ConsultasTest, CurrentAndOpenCompetences)
{
    conecta();
    // The current competence is the highest one, generated or not; the open one has no generation
    // date. With 201507 open and 201508 generated, the current is 201508 and the open 201507. "All
    // closed" inserts the newer row first, so insertion order cannot decide. With no rows the
    // formatted value is empty, without a stray slash.
    const struct {
        const char *nome;
        QStringList linhas;   // competence, "g" when it has a generation date
        const char *atual, *formatada, *aberta;
    } casos[] = {
        {"none", {}, "", "", ""},
        {"closed and open", {QStringLiteral("201506g"), QStringLiteral("201507")}, "201507", "07/2015", "201507"},
        {"all closed", {QStringLiteral("201507g"), QStringLiteral("201412g")}, "201507", "07/2015", ""},
        {"open is older", {QStringLiteral("201507"), QStringLiteral("201508g")}, "201508", "08/2015", "201507"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList sqls = {QStringLiteral("delete from volkhist")};
        // A trailing g is cut off by left(6), so 201506g is stored as 201506 with a generation
        // date; an entry without it is stored whole.
        for (const QString &l : c.linhas)
            sqls << (l.endsWith(u'g')
                         ? QStringLiteral("insert into volkhist (competencia, dt_geracao) values ('%1', current_timestamp)")
                               .arg(l.left(6))
                         : QStringLiteral("insert into volkhist (competencia) values ('%1')").arg(l));
        executa(sqls);
        QString atual = QStringLiteral("lixo"), formatada = QStringLiteral("lixo");
        cons->BuscaCompetenciaAtual(false, atual);
        cons->BuscaCompetenciaAtual(true, formatada);
        EXPECT_EQ(atual, ql(c.atual));
        EXPECT_EQ(formatada, ql(c.formatada));
        // With its own read, and inside a read the caller holds open.
        QString aberta = QStringLiteral("lixo");
        // With true the call opens and ends its own read, so ibtConsultas must be inactive
        // afterwards. With false it works inside the caller's read and must leave that active.
        cons->BuscaCompetenciaAberta(true, aberta);
        EXPECT_EQ(aberta, ql(c.aberta));
        EXPECT_FALSE(dm->ibtConsultas.active());
        ASSERT_TRUE(dm->ReiniciaConsulta(true));
        cons->BuscaCompetenciaAberta(false, aberta);
        EXPECT_EQ(aberta, ql(c.aberta));
        EXPECT_TRUE(dm->ibtConsultas.active());
        // Ends the read opened above; otherwise the next case would find ibtConsultas still active
        // after its own read.
        dm->ReiniciaConsulta(false);
    }
}

// ---------------------------------------------------------------------------
// History

TEST_F(ConsultasTest, HistoryBindingReadsTheManagersRowVersionWhileTheOpenCompetenceStaysOnTheRegistry)
{
    conectaGlobal();
    gravaGestor(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("355030"));
    executa(QStringLiteral("insert into volkhist (competencia) values ('201507')"));
    // The history row differs from the current one in profile, type and municipality, so the
    // loaded code tells which of the two was read: 330455 for history, 355030 for the registry.
    gravaGestor(QStringLiteral("2"), QStringLiteral("E"), QStringLiteral("330455"), true);

    // The competence and the mode are set before AlternaBaseConsultas does the switch. 201504 lies
    // within the row's validity, 201503 to 999912, which is why that version is the one loaded.
    dm->DefineCompetenciaHistorico(QStringLiteral("201504"));
    dm->DefineModoHistorico(true);
    ASSERT_TRUE(dm->AlternaBaseConsultas(456));
    TGestor g;
    EXPECT_TRUE(cons->CarregaGestor(g));
    EXPECT_EQ(g.cod_mun, QStringLiteral("330455"));
    EXPECT_EQ(g.DescricaoTipoGestor, QStringLiteral("Estabelecimento"));
    EXPECT_EQ(g.cmpt_ini, QStringLiteral("201503"));
    EXPECT_EQ(g.cmpt_fim, QStringLiteral("999912"));
    EXPECT_EQ(g.dt_hist, QStringLiteral("15/03/2015"));
    EXPECT_FALSE(dm->ibtHistoricoCons.active());
    // qryConsulta5 is never re-bound.
    QString aberta;
    cons->BuscaCompetenciaAberta(true, aberta);
    EXPECT_EQ(aberta, QStringLiteral("201507"));

    // Going back takes the same three steps: mode off, competence cleared, then the switch. The
    // next load reuses g, which still holds history values, so the empty cmpt_ini below shows that
    // loading resets it.
    dm->DefineModoHistorico(false);
    dm->DefineCompetenciaHistorico(QString());
    ASSERT_TRUE(dm->AlternaBaseConsultas(0));
    EXPECT_TRUE(cons->CarregaGestor(g));
    EXPECT_EQ(g.cod_mun, QStringLiteral("355030"));
    // History fields are filled only while a history competence is chosen.
    EXPECT_EQ(g.cmpt_ini, QString());
    // This global outlives the test, so it is reset to null as the last step, after the final
    // load.
    dmConsultas = nullptr;
}
