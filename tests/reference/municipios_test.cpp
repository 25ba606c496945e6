// The municipalities with the manager's type that follows them, the postal
// codes of the postal-code database and the legal natures with those of the
// registry, each from files the tests write; then their failures, which
// leave the base as it was and stamp nothing.
#include "ReferenciaFixture.h"

#include "uDmMain.h"

#include <QFileInfo>

#include <functional>

namespace {

// Runs the loads of municipalities, legal natures and postal codes on files written by the test,
// and reads back what they leave. The postal codes live in a database of their own, reached
// through ExecutaCep and LinhasCep. The using declarations make three helpers of the base public
// in this class.
class Municipios : public ReferenciaTest {
public:
    using ReferenciaTest::Arquivo;
    using ReferenciaTest::Cabecalho;
    using ReferenciaTest::Linha;

protected:
    // A municipality line with its pact flag (column 54) and population.
    static QString Municipio(const QString &codMun, const QString &nome, const QString &tpPacto)
    {
        // Columns count from 1 and the five characters at 49 end at 53, so the pact flag falls on
        // 54. The population written as '012345' in column 86 is expected back as 12345, and the
        // '201508' of column 98 as cmpt_ult_base_env.
        return Linha({{1, codMun}, {7, nome}, {47, QStringLiteral("SP")}, {49, QStringLiteral("N1SNN")},
                      {54, tpPacto}, {55, QStringLiteral("201501")}, {79, QStringLiteral("S")},
                      {80, QStringLiteral("000123")}, {86, QStringLiteral("012345")}, {92, QStringLiteral("201501")},
                      {98, QStringLiteral("201508")}});
    }
    void EscreveMunicipios(const QString &tpPacto)
    {
        // Neither file has a header line, unlike those of the legal natures. The pact flag given
        // applies to 355030 alone; 350010 is always 'N'.
        Arquivo(QStringLiteral("municipio.txt"),
                {Municipio(QStringLiteral("355030"), QStringLiteral("SAO PAULO"), tpPacto),
                 Municipio(QStringLiteral("350010"), QStringLiteral("ADAMANTINA"), QStringLiteral("N"))});
        Arquivo(QStringLiteral("modifmunicipio.txt"),
                {Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("01/02/2015")}, {17, QStringLiteral("201502")},
                        {23, QStringLiteral("201512")}, {29, QStringLiteral("0000000042")}, {39, QStringLiteral("1")},
                        {40, QStringLiteral("PORTARIA 42")}})});
    }
    bool CarregaMunicipios() { return dmMov->ImportarMunicipiosBrasil(&label, &gauge, &gaugeGeral, true); }
    bool CarregaNaturezas() { return dmMov->ImportarNatureza_Juridica(&label, &gauge, &gaugeGeral, true); }
    QString Carimbo(const char *codigo)
    {
        // The stamp is stored enciphered, and the coalesce turns one never set into an empty text.
        // Code '05' is the municipalities and '07' the legal natures.
        return DescriptografaTexto(valor(QStringLiteral("select coalesce(dt_ultima_atualizacao, '') from cprax001 "
                                                        "where codigo_arquivo = '%1'")
                                             .arg(QLatin1String(codigo))));
    }
    int ChavesEstrangeiras()
    {
        // conta takes whatever follows the 'from', so a condition can travel with the table name.
        // Comparing this count before and after a load shows whether the base has as many foreign
        // keys as it had.
        return conta(QStringLiteral("rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'"));
    }
    QString Data(const QString &arquivo) const
    {
        // These two loads stamp the modification date of their main file, not the day of the load,
        // so the expected text is taken from the file itself.
        return QFileInfo(m_trabalho + arquivo).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
    }

    // Statements and rows of the postal-code database, through a connection
    // of their own.
    void ExecutaCep(const QStringList &sqls)
    {
        // Locals are destroyed in reverse order, so the query goes first, then the transaction,
        // and the connection last; in another order one would outlive what it works on. The single
        // commit after the loop makes the statements visible to the connection the import uses.
        db::Database bd;
        AbreCep(bd);
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        for (const QString &sql : sqls) {
            q.setSql(sql);
            q.exec();
        }
        tr.commit();
    }
    QStringList LinhasCep()
    {
        // A fresh connection sees only committed rows, so this returns what the update really left
        // in the database, not what an open transaction still had pending.
        db::Database bd;
        AbreCep(bd);
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(QStringLiteral("select cod_cep, uf, cod_mun from lprax001 order by cod_cep, cod_mun"));
        q.open();
        QStringList resultado;
        for (; !q.eof(); q.next())
            resultado << q.asString(0) + u'|' + q.asString(1) + u'|' + q.asString(2);
        return resultado;
    }

private:
    void AbreCep(db::Database &bd)
    {
        bd.setDatabaseName(pasta() + QStringLiteral("CEP.GDB"));
        bd.setUser(QString::fromLatin1(kContaBanco));
        bd.setPassword(SenhaContaBanco());
        bd.open();
    }
};

TEST_F(Municipios, LoadsTheMunicipalitiesAndTheirIncentives)
{
    const int chaves = ChavesEstrangeiras();
    EscreveMunicipios(QStringLiteral("N"));
    ASSERT_TRUE(CarregaMunicipios()) << log().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select cod_mun, nome_mun, uf, tp_pacto, cmpt_ini_pacto, populacao, "
                                    "cmpt_ult_base_env from nprax005 order by cod_mun")),
              (QStringList{QStringLiteral("350010|ADAMANTINA|SP|N|201501|12345|201508"),
                           QStringLiteral("355030|SAO PAULO|SP|N|201501|12345|201508")}));
    EXPECT_EQ(linhas(QStringLiteral("select co_municipio, dt_portaria, cmtp_inicio, cmtp_fim, co_incentivo, "
                                    "tp_incentivo, nu_portaria from nprax081")),
              QStringList{QStringLiteral("355030|01/02/2015|201502|201512|0000000042|1|PORTARIA 42")});
    EXPECT_EQ(ChavesEstrangeiras(), chaves);
    EXPECT_EQ(Carimbo("05"), Data(QStringLiteral("municipio.txt")));
    EXPECT_EQ(gaugeGeral.value(), 100);
    // The load must not leave its update transaction open, on success or on failure; the failing
    // tests check the same.
    EXPECT_FALSE(dm->ibtUpdates.active());
}

// A municipality the list no longer holds while an establishment still
// names it: the load fails and the municipalities stay as they were.
TEST_F(Municipios, AMunicipalityStillNamedIsNeverDeleted)
{
    estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
    const QStringList antes = linhas(QStringLiteral("select cod_mun, nome_mun from nprax005 order by 1"));
    const QString carimbo = Carimbo("05");
    Arquivo(QStringLiteral("municipio.txt"), {Municipio(QStringLiteral("350010"), QStringLiteral("ADAMANTINA"),
                                                        QStringLiteral("N"))});
    // Written empty rather than left out, so that a missing file cannot be the cause of the
    // failure.
    Arquivo(QStringLiteral("modifmunicipio.txt"), {});

    EXPECT_FALSE(CarregaMunicipios());
    EXPECT_EQ(linhas(QStringLiteral("select cod_mun, nome_mun from nprax005 order by 1")), antes);
    EXPECT_EQ(Carimbo("05"), carimbo);
    EXPECT_FALSE(dm->ibtUpdates.active());
    EXPECT_EQ(log().count(QStringLiteral("uDmMov - ImportarMunicipiosBrasil - 001 - ")), 1) << log().toStdString();
}

// The manager of a municipality that now has the pact: types '3' and '7'
// become '0', every other type stays.
TEST_F(Municipios, TheManagersTypeFollowsThePact)
{
    // The last two cases guard the limits of the rule: type '3' stays when the flag is 'N', and
    // type '2' stays even with the pact.
    const struct {
        const char *indgestor, *tpPacto, *depois;
    } casos[] = {{"3", "S", "0"}, {"7", "S", "0"}, {"3", "N", "3"}, {"2", "S", "2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.indgestor) + c.tpPacto);
        gravaGestor(QLatin1String(c.indgestor), QStringLiteral("355030"));
        TGestor gestor;
        // Loads the manager into the modules before the municipalities change, so the last two
        // checks can catch a copy in memory left at the old type after the row itself was updated.
        ASSERT_TRUE(cons->CarregaGestor(gestor));
        EscreveMunicipios(QLatin1String(c.tpPacto));
        ASSERT_TRUE(CarregaMunicipios()) << log().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select indgestor from praxgest")), QLatin1String(c.depois));
        // The modules hold the manager as stored.
        cons->RetornaGestor(gestor);
        EXPECT_EQ(gestor.indgestor, QLatin1String(c.depois));
        EXPECT_EQ(mov->Gestor().indgestor, QLatin1String(c.depois));
    }
}

// One update of the postal codes: the files present, the result expected and the table afterwards.
// Each case starts from the rows of kCepsAntes, and the rows read 'code|state|municipality', as
// LinhasCep gives them.
struct CasoCep {
    const char *nome;
    QString info;        // the first line of INFO.TXT (null: no INFO.TXT)
    const char *arquivo; // the postal-code file
    QStringList linhas;
    bool resultado;
    QStringList depois;
};

// Has to be defined before kCasosCep, which copies it while being initialised. It repeats the rows
// the test inserts, so change both together.
const QStringList kCepsAntes = {QStringLiteral("01001000|SP|355030"), QStringLiteral("02002000|SP|355030"),
                                QStringLiteral("03003000|SP|355030")};

// INFO.TXT picks the form: 29 'X' and a '2' make 30 characters, just enough for a full base, whose
// fields are separated by tabs and which replaces the whole table. In the list of changes, 'E'
// removes 01001000, the 'I' for 02002000 turns SP into RJ, and 09009000 is new. The 'A' for
// 03003000 names municipality 350010, a pair the table lacks, so 03003000 with 355030 stays. Both
// failing cases expect the first rows untouched.
const CasoCep kCasosCep[] = {
    {"AFullBase", QString(29, u'X') + u'2', "CEP.txt",
     {QStringLiteral("04004000\tSP\t355030"), QStringLiteral("05005000\tRJ\t330455"),
      // A value the line lacks is empty.
      QStringLiteral("06006000\tMG")},
     true,
     {QStringLiteral("04004000|SP|355030"), QStringLiteral("05005000|RJ|330455"), QStringLiteral("06006000|MG|")}},
    // A first line under 30 characters: a list of changes. A letter other
    // than "I" deletes the pair; an "I" for a pair that exists replaces it.
    {"AListOfChanges", QStringLiteral("CEP ALTERADO"), "CEPALTERADO.txt",
     {QStringLiteral("01001000 SP 355030 E"), QStringLiteral("02002000 RJ 355030 I"),
      QStringLiteral("09009000 SP 350010 I"), QStringLiteral("03003000 SP 350010 A")},
     true,
     {QStringLiteral("02002000|RJ|355030"), QStringLiteral("03003000|SP|355030"), QStringLiteral("09009000|SP|350010")}},
    {"NoInfoFile", QString(), "CEP.txt", {QStringLiteral("04004000\tSP\t355030")}, false, kCepsAntes},
    {"TheFullBaseFileIsMissing", QString(29, u'X') + u'2', nullptr, {}, false, kCepsAntes},
};

class Ceps : public Municipios, public ::testing::WithParamInterface<CasoCep> {};

TEST_P(Ceps, UpdatesThePostalCodes)
{
    const CasoCep &c = GetParam();
    ExecutaCep({QStringLiteral("delete from lprax001"),
                QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')"),
                QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('02002000', 'SP', '355030')"),
                QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('03003000', 'SP', '355030')")});
    // Tests for null, not for empty: QString() leaves the file out, while an empty text would
    // still write an INFO.TXT.
    if (!c.info.isNull())
        Arquivo(QStringLiteral("INFO.TXT"), {c.info});
    if (c.arquivo)
        Arquivo(QString::fromLatin1(c.arquivo), c.linhas);

    EXPECT_EQ(dmMov->AtualizaTabelaCEP(&label), c.resultado) << log().toStdString();
    EXPECT_EQ(LinhasCep(), c.depois);
    EXPECT_FALSE(dm->ibTCep.active());
    if (c.info.isNull()) {
        EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    }
}

// gtest accepts only letters, digits and underscores in these names and wants them unique, which
// binds the nome of each case.
INSTANTIATE_TEST_SUITE_P(Cep, Ceps, ::testing::ValuesIn(kCasosCep),
                         [](const ::testing::TestParamInfo<CasoCep> &i) { return std::string(i.param.nome); });

// A postal code the database refuses, in either form: the table as it was.
TEST_F(Municipios, ARefusedPostalCodeLeavesTheTableAsItWas)
{
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa);
        ExecutaCep({QStringLiteral("delete from lprax001"),
                    QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')")});
        QFile::remove(m_trabalho + QStringLiteral("CEP.txt"));
        QFile::remove(m_trabalho + QStringLiteral("CEPALTERADO.txt"));
        Arquivo(QStringLiteral("INFO.TXT"), {completa ? QString(29, u'X') + u'2' : QStringLiteral("X")});
        // Nine characters do not fit the postal code.
        if (completa)
            Arquivo(QStringLiteral("CEP.txt"), {QStringLiteral("04004000\tSP\t355030"), QStringLiteral("123456789\tSP\t355030")});
        else
            Arquivo(QStringLiteral("CEPALTERADO.txt"),
                    {QStringLiteral("01001000 SP 355030 E"), QStringLiteral("0200200X SPX355030 I")});
        // Here the code has its eight characters, so a trigger does the refusing. It is created in
        // the second round only, after the full base has been tried without it.
        if (!completa)
            ExecutaCep({QStringLiteral("create exception e_falha_cep 'cep recusado'"),
                        QStringLiteral("create trigger t_falha_cep for lprax001 before insert as begin "
                                       "if (new.cod_cep = '0200200X') then exception e_falha_cep; end")});
        EXPECT_FALSE(dmMov->AtualizaTabelaCEP(&label));
        // In the list of changes the first line deletes 01001000 and the second is refused, so
        // finding 01001000 shows that the deletion was undone as well. For the full base it shows
        // the same of the emptying.
        EXPECT_EQ(LinhasCep(), QStringList{QStringLiteral("01001000|SP|355030")});
        EXPECT_FALSE(dm->ibTCep.active());
        EXPECT_TRUE(log().contains(completa ? QStringLiteral("uDmMov - AtualizaTabelaCEP - 002 - ")
                                            : QStringLiteral("uDmMov - AtualizaTabelaCEP - 003 - ")))
            << log().toStdString();
    }
}

// The legal natures: the registry's follow them; the organisations are kept
// only where an establishment of type '70' is.
TEST_F(Municipios, LoadsTheLegalNatures)
{
    for (const bool tipo70 : {false, true}) {
        SCOPED_TRACE(tipo70);
        // Removing the establishments lets the second round insert UNID1 again. The organisation
        // 00000000000099 is an old row that must go in both rounds, even when no new one takes its
        // place.
        executa({QStringLiteral("delete from lprax004"),
                 QStringLiteral("insert into nprax087 (nu_cnpj_ong) values ('00000000000099')")});
        estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
        // Type '70' is put in its table before the establishment refers to it. The quotes belong
        // to the argument, so that the other round sets a real null and not the text 'null'.
        executa({QStringLiteral("update or insert into nprax010 (tp_unid_id, descricao) values ('70', 'TIPO 70') "
                                "matching (tp_unid_id)"),
                 QStringLiteral("update lprax004 set pfpj_ind = '3', cnpj = '12345678000199', tp_unid_id = %1")
                     .arg(tipo70 ? QStringLiteral("'70'") : QStringLiteral("null"))});
        // Each line runs 14 digits of CNPJ, 4 of legal nature and 2 of co_esfera_adm:
        // 12345678000199102301 splits into 12345678000199, 1023 and 01. The first CNPJ is the one
        // given to UNID1, which therefore ends with 1023.
        Arquivo(QStringLiteral("ESTNATJURBRASIL.txt"),
                {Cabecalho(), QStringLiteral("12345678000199102301"), QStringLiteral("98765432000100206202")});
        Arquivo(QStringLiteral("CNPJONGSBRASIL.txt"),
                {Cabecalho(), Linha({{1, QStringLiteral("11111111000111")}, {15, QStringLiteral("ONG FANTASIA")},
                                     {75, QStringLiteral("ONG RAZAO")}})});

        ASSERT_TRUE(CarregaNaturezas()) << log().toStdString();
        EXPECT_EQ(linhas(QStringLiteral("select nu_cnpj, co_natureza_jur, co_esfera_adm from nprax086 order by 1")),
                  (QStringList{QStringLiteral("12345678000199|1023|01"), QStringLiteral("98765432000100|2062|02")}));
        EXPECT_EQ(linhas(QStringLiteral("select nu_cnpj_ong, trim(no_fantasia_ong), trim(no_razao_social_ong) "
                                        "from nprax087")),
                  tipo70 ? QStringList{QStringLiteral("11111111000111|ONG FANTASIA|ONG RAZAO")} : QStringList{});
        EXPECT_EQ(valor(QStringLiteral("select co_natureza_jur from lprax004")), QStringLiteral("1023"));
        EXPECT_EQ(Carimbo("07"), Data(QStringLiteral("ESTNATJURBRASIL.txt")));
        EXPECT_EQ(gaugeGeral.value(), 100);
    }
}

// A table of these bases that cannot be emptied: the result is false, the
// tables, the registry's legal natures and the foreign keys are as they
// were, the catalogue is not stamped and the manager is left alone.
TEST_F(Municipios, AFailedEmptyingStampsNothingAndRunsNoFollowUp)
{
    const struct {
        const char *tabela;
        const char *codigo;
        const char *registro;
    } casos[] = {{"nprax081", "05", "uDmMov - ExcluiTabela - 001 - NPRAX081 - "},
                 {"nprax087", "07", "uDmMov - ExcluiTabela - 001 - NPRAX087 - "}};
    // Type '3' together with the 'S' written for 355030 would become '0' if the follow-up ran, so
    // an unchanged praxgest shows that it did not.
    gravaGestor(QStringLiteral("3"), QStringLiteral("355030"));
    TGestor gestor;
    ASSERT_TRUE(cons->CarregaGestor(gestor));
    estabelecimento(QStringLiteral("UNID1"), QStringLiteral("1234567"), QStringLiteral("355030"));
    // The old rows are needed: a before delete trigger fires per row, so with nprax081 or nprax087
    // empty the emptying would succeed. The nature '9999' would turn into 1023 if the registry
    // were updated.
    executa({QStringLiteral("update lprax004 set pfpj_ind = '3', cnpj = '12345678000199', co_natureza_jur = '9999'"),
             QStringLiteral("insert into nprax081 (co_municipio, nu_portaria) values ('355030', 'VELHA')"),
             QStringLiteral("insert into nprax086 (nu_cnpj, co_natureza_jur) values ('00000000000001', '1000')"),
             QStringLiteral("insert into nprax087 (nu_cnpj_ong) values ('00000000000099')"),
             QStringLiteral("create exception e_falha_carga 'falha na carga'")});
    EscreveMunicipios(QStringLiteral("S"));
    Arquivo(QStringLiteral("ESTNATJURBRASIL.txt"), {Cabecalho(), QStringLiteral("12345678000199102301")});
    Arquivo(QStringLiteral("CNPJONGSBRASIL.txt"), {Cabecalho()});
    const int chaves = ChavesEstrangeiras();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        executa(QStringLiteral("create trigger t_falha_%1 for %1 before delete as begin exception e_falha_carga; end")
                    .arg(QLatin1String(c.tabela)));
        const QStringList tabelas = {QStringLiteral("nprax005"), QStringLiteral("nprax081"), QStringLiteral("nprax086"),
                                     QStringLiteral("nprax087"), QStringLiteral("lprax004"), QStringLiteral("praxgest")};
        QList<QStringList> antes;
        // Ordered by the first column, since without an order the rows could come back differently
        // and look changed.
        for (const QString &t : tabelas)
            antes << linhas(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1"));
        const QString carimbo = Carimbo(c.codigo);

        EXPECT_FALSE(QLatin1String(c.codigo) == QLatin1String("05") ? CarregaMunicipios() : CarregaNaturezas());

        for (qsizetype i = 0; i < tabelas.size(); ++i)
            EXPECT_EQ(linhas(QStringLiteral("select * from ") + tabelas[i] + QStringLiteral(" order by 1")), antes[i])
                << tabelas[i].toStdString();
        EXPECT_EQ(Carimbo(c.codigo), carimbo);
        EXPECT_EQ(ChavesEstrangeiras(), chaves);
        EXPECT_FALSE(dm->ibtUpdates.active());
        EXPECT_EQ(log().count(QString::fromLatin1(c.registro)), 1) << log().toStdString();
        // The next case must fail on its own table, so this trigger goes first.
        executa(QStringLiteral("drop trigger t_falha_%1").arg(QLatin1String(c.tabela)));
    }
}

} // namespace
