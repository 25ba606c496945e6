// The reference rows of a new installation (templates/referencias) written
// into copies of the template databases: every state and municipality once,
// with the registry's codes and names, and the code lists the establishment
// editor needs; tables that hold rows are left alone; a file of another
// layout writes nothing.
#include "SchemaFixture.h"
#include "uReferenciasIniciais.h"

#include <QDir>
#include <QFile>

namespace {

const QString kReferencias = QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias");

class Referencias : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (auto [bd, nome] : {std::pair{&volk, "VOLK.GDB"}, std::pair{&cep, "CEP.GDB"}}) {
            const QString copia = dir.filePath(QLatin1String(nome));
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_BINARY_DIR "/templates/") + QLatin1String(nome), copia));
            QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            testsupport::databaseAt(copia).configure(*bd);
            bd->open();
        }
    }
    void TearDown() override
    {
        volk.close();
        cep.close();
    }
    QString valor(db::Database &bd, const QString &sql)
    {
        db::Transaction tr(&bd);
        tr.start();
        db::Query q(&bd, &tr);
        q.setSql(sql);
        q.open();
        const QString v = q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0).trimmed();
        q.close();
        tr.rollback();
        return v;
    }
    testsupport::TempDir dir;
    db::Database volk, cep;
};

} // namespace

TEST_F(Referencias, EveryStateAndMunicipalityIsWrittenOnceWithTheRegistrysCodesAndNames)
{
    TContagemReferencias contagem;
    QString erro;
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro)) << erro.toStdString();
    EXPECT_EQ(contagem.estados, 27);
    EXPECT_EQ(contagem.municipios, 27 + 5571);
    EXPECT_EQ(contagem.ceps, 2);
    const struct {
        const char *sql;
        const char *esperado;
    } casos[] = {
        {"select count(distinct cod_mun) from nprax005", "5598"},
        {"select count(*) from nprax005 where substring(cod_mun from 3 for 4) = '0000'", "27"},
        {"select nome_mun || '|' || uf from nprax005 where cod_mun = '355030'", "SAO PAULO|SP"},
        {"select nome_mun || '|' || uf from nprax005 where cod_mun = '350000'", "SAO PAULO|SP"},
        {"select nome_mun from nprax005 where cod_mun = '110001'", "ALTA FLORESTA D'OESTE"},
        {"select nome_mun || '|' || uf from nprax005 where cod_mun = '530010'", "BRASILIA|DF"},
        {"select sigla || '|' || descricao from nprax013 where uf = '33'", "RJ|RIO DE JANEIRO"},
        {"select count(*) from nprax005 where char_length(cod_mun) <> 6", "0"},
        // Every state's municipalities under its own sigla.
        {"select count(*) from nprax005 m join nprax013 e on e.sigla = m.uf "
         "where substring(m.cod_mun from 1 for 2) <> e.uf",
         "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(valor(volk, QLatin1String(c.sql)), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(valor(cep, QStringLiteral("select list(cod_cep || '=' || cod_mun || '/' || uf) from "
                                        "(select * from lprax001 order by cod_cep)")),
              "05010000=355030/SP,21770200=330455/RJ");

    // A second run finds the tables filled and writes nothing.
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro));
    EXPECT_EQ(contagem.estados + contagem.municipios + contagem.ceps, 0);
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax005")), "5598");
}

// The lists the establishment editor's required fields choose from, with
// the national codes its checks name.
TEST_F(Referencias, TheCodeListsOfTheEditorsRequiredFieldsAreWrittenOnce)
{
    TContagemReferencias contagem;
    QString erro;
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro)) << erro.toStdString();
    EXPECT_EQ(contagem.codigos, 4 + 5 + 12 + 18);
    const struct {
        const char *sql;
        const char *esperado;
    } casos[] = {
        {"select list(cod_esfadm || '-' || descricao, '|') from (select * from nprax006 order by cod_esfadm)",
         "01-FEDERAL|02-ESTADUAL|03-MUNICIPAL|04-PRIVADA"},
        {"select descricao from nprax007 where cod_ativid = '05'", "HOSPITAL DE ENSINO"},
        {"select descricao from nprax007 where cod_ativid = '04'", "UNIDADE SEM ATIVIDADE DE ENSINO"},
        {"select descricao from nprax008 where cod_natorg = '01'", "ADMINISTRACAO DIRETA DA SAUDE (MS, SES, E SMS)"},
        {"select descricao from nprax010 where tp_unid_id = '05'", "HOSPITAL GERAL"},
        {"select descricao from nprax010 where tp_unid_id = '81'", "CENTRAL DE REGULACAO DO ACESSO"},
        // No type that asks for a sub-type, whose list is not carried.
        {"select count(*) from nprax010 where tp_unid_id in ('36', '67', '68', '69', '70', '72', '73', '75', '76', "
         "'80')",
         "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(valor(volk, QLatin1String(c.sql)), QString::fromUtf8(c.esperado));
    }
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro));
    EXPECT_EQ(contagem.codigos, 0);
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax010")), "18");
}

TEST_F(Referencias, ATableTheNationalFilesFilledIsLeftAsItIs)
{
    {
        db::Transaction tr(&cep);
        tr.start();
        db::Query q(&cep, &tr);
        q.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')"));
        q.exec();
        tr.commit();
    }
    {
        db::Transaction tr(&volk);
        tr.start();
        db::Query q(&volk, &tr);
        q.setSql(QStringLiteral("insert into nprax010 (tp_unid_id, descricao) values ('70', 'CENTRO DE ATENCAO "
                                "PSICOSSOCIAL')"));
        q.exec();
        tr.commit();
    }
    TContagemReferencias contagem;
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem));
    EXPECT_EQ(contagem.ceps, 0);
    EXPECT_EQ(contagem.estados, 27);
    EXPECT_EQ(contagem.codigos, 4 + 5 + 12);
    EXPECT_EQ(valor(cep, QStringLiteral("select list(cod_cep) from lprax001")), "01001000");
    EXPECT_EQ(valor(volk, QStringLiteral("select list(tp_unid_id) from nprax010")), "70");
}

TEST_F(Referencias, AFileOfAnotherLayoutWritesNothing)
{
    for (const char *nome : {"estados.txt", "ceps.txt"})
        ASSERT_TRUE(QFile::copy(kReferencias + u'/' + QLatin1String(nome), dir.filePath(QLatin1String(nome))));
    QFile municipios(dir.filePath(QStringLiteral("municipios.txt")));
    ASSERT_TRUE(municipios.open(QIODevice::WriteOnly));
    municipios.write("# a comment\n3550308\tSP\tS\xc3\xa3o Paulo\n355030\tSP\tSem o digito\n");
    municipios.close();
    QString erro;
    EXPECT_FALSE(CarregaReferenciasIniciais(volk, cep, dir.path(), nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha 3"))) << erro.toStdString();
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax005")), "0");
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax013")), "0");
    EXPECT_EQ(valor(cep, QStringLiteral("select count(*) from lprax001")), "0");

    // A code list whose description is not kept as the registry keeps it.
    ASSERT_TRUE(municipios.remove());
    for (const char *nome : {"municipios.txt", "esferas.txt", "atividades_ensino.txt", "naturezas_organizacao.txt"})
        ASSERT_TRUE(QFile::copy(kReferencias + u'/' + QLatin1String(nome), dir.filePath(QLatin1String(nome))));
    QFile tipos(dir.filePath(QStringLiteral("tipos_unidade.txt")));
    ASSERT_TRUE(tipos.open(QIODevice::WriteOnly));
    tipos.write("05\tHOSPITAL GERAL\n07\tHospital Especializado\n");
    tipos.close();
    EXPECT_FALSE(CarregaReferenciasIniciais(volk, cep, dir.path(), nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("tipos_unidade.txt, linha 2"))) << erro.toStdString();
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax005")), "0");
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax010")), "0");
}
