// The reference rows of a new installation (templates/referencias) written
// into copies of the template databases: every state and municipality once,
// with the registry's codes and names, and every national code list whole;
// tables that hold rows are left alone; a file of another layout writes
// nothing; the template archive carries the same rows.
#include "SchemaFixture.h"
#include "uReferenciasIniciais.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

const QString kReferencias = QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias");

// The code lists of the folder, read whole, and their rows in all.
QList<TListaCodigos> Listas(int *linhas = nullptr)
{
    QList<TListaCodigos> listas;
    int total = 0;
    for (const QString &arquivo : ArquivosListasCodigos(kReferencias)) {
        TListaCodigos lista;
        QString erro;
        EXPECT_TRUE(LeListaCodigos(arquivo, lista, erro)) << erro.toStdString();
        total += int(lista.linhas.size());
        listas << lista;
    }
    if (linhas)
        *linhas = total;
    return listas;
}

QString Valor(db::Database &bd, const QString &sql)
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

// Every row of every code list is in the database as its file gives it.
void ConfereListas(db::Database &bd)
{
    for (const TListaCodigos &lista : Listas()) {
        SCOPED_TRACE(lista.tabela.toStdString());
        EXPECT_EQ(Valor(bd, QStringLiteral("select count(*) from ") + lista.tabela).toInt(), lista.linhas.size());
        QStringList colunas;
        for (const QString &c : lista.colunas)
            colunas << QStringLiteral("coalesce(%1, '')").arg(c);
        QStringList banco;
        {
            db::Transaction tr(&bd);
            tr.start();
            db::Query q(&bd, &tr);
            q.setSql(QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(" || '|' || ")), lista.tabela));
            for (q.open(); !q.eof(); q.next())
                banco << q.asString(0);
            q.close();
            tr.rollback();
        }
        for (const QStringList &linha : lista.linhas)
            EXPECT_TRUE(banco.contains(linha.join(u'|'))) << linha.join(u'|').toStdString();
    }
}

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
    QString valor(db::Database &bd, const QString &sql) { return Valor(bd, sql); }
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

// Every code-list file loads whole: one national table each, in its
// table's columns, with the national codes the editors and rules name.
TEST_F(Referencias, EveryCodeListLoadsWhole)
{
    int linhas = 0;
    const QList<TListaCodigos> listas = Listas(&linhas);
    ASSERT_GE(listas.size(), 15);
    TContagemReferencias contagem;
    QString erro;
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro)) << erro.toStdString();
    // The code lists and the two banks of the users' bank table.
    EXPECT_EQ(contagem.codigos, linhas + 2);
    ConfereListas(volk);
    const struct {
        const char *sql;
        const char *esperado;
    } casos[] = {
        {"select list(cod_esfadm || '-' || descricao, '|') from (select * from nprax006 order by cod_esfadm)",
         "01-FEDERAL|02-ESTADUAL|03-MUNICIPAL|04-PRIVADA"},
        {"select descricao from nprax008 where cod_natorg = '01'", "ADMINISTRACAO DIRETA DA SAUDE (QZ,SES E SMS)"},
        {"select descricao from nprax010 where tp_unid_id = '81'", "CENTRAL DE REGULACAO DO ACESSO"},
        // No type that asks for a sub-type, whose list is not carried.
        {"select count(*) from nprax010 where tp_unid_id in ('36', '67', '68', '69', '70', '72', '73', '75', '76', "
         "'80')",
         "0"},
        {"select descricao || '|' || tp_cbo_saude || '|' || st_cbo_regula from nprax026 where cod_cbo = '225142'",
         "MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA|S|S"},
        {"select tp_cbo_saude || '|' || coalesce(st_cbo_regula, '-') from nprax026 where cod_cbo = '515105'", "S|-"},
        // A link code as the links keep it, under its kind and type.
        {"select a.ds_vinculacao || '/' || b.ds_vinculo || '/' || c.ds_subvinculo from nprax058 c "
         "join nprax057 b on b.cd_vinculacao = c.cd_vinculacao and b.tp_vinculo = c.tp_vinculo "
         "join nprax056 a on a.cd_vinculacao = c.cd_vinculacao "
         "where c.ind_vinc = '010101' and c.cd_vinculacao || c.tp_vinculo || c.tp_subvinculo = c.ind_vinc",
         "VINCULO EMPREGATICIO/ESTATUTARIO/SERVIDOR PROPRIO"},
        {"select ds_equipe from nprax046 where tp_equipe = '01'", "ESF - EQUIPE DE SAUDE DA FAMILIA"},
        {"select ds_natureza_jur from nprax085 where co_natureza_jur = '1244'", "MUNICIPIO"},
        // What a family-health unit and its people are registered with.
        {"select list(cod_prog || tp_prog, ',') from (select * from nprax012 order by cod_prog)",
         "011,021,032,041,052,062"},
        {"select descricao || '|' || coalesce(codsubtipo, '-') || '|' || ind_tpinst from nprax021 "
         "where cod_instal = '23'",
         "ODONTOLOGIA|99|1"},
        {"select s.descricao || '/' || c.descricao from nprax018 c join nprax019 s on s.codservico = c.codservico "
         "where c.codservico = '101' and c.codclaserv = '001'",
         "ESTRATEGIA DE SAUDE DA FAMILIA/SAUDE DA FAMILIA"},
        {"select list(codescolar, ',') from (select * from nprax031 order by codescolar)",
         "01,02,03,04,05,06,07,08,09,10,11"},
        {"select descricao from nprax033 where codorgemis = '71'", "CONSELHO REGIONAL DE MEDICINA"},
        // The establishment's tax retention: public (what a public sphere
        // asks and nprax044 pairs with the public providers), the non-profit
        // kinds and the natural person.
        {"select list(codret || '-' || situacao, '|') from (select * from nprax030 order by codret)",
         "10-ESTABELECIMENTO PUBLICO|11-ESTABELECIMENTO FILANTROPICO|12-ESTABELECIMENTO SEM FINS LUCRATIVOS|"
         "13-ESTABELECIMENTO PRIVADO LUCRATIVA SIMPLES|14-ESTABELECIMENTO PRIVADO LUCRATIVA|"
         "15-ESTABELECIMENTO SINDICAL|16-ESTABELECIMENTO PESSOA FISICA"},
        {"select count(*) from nprax044 p where not exists (select 1 from nprax030 r where r.codret = p.reten_trib)",
         "0"},
        {"select descricao from nprax009 where codnivhier = '01'", "PAB-PABA"},
        {"select list(cd_tp_logr || '-' || ds_tp_logr, '|') from (select * from nprax037 order by cd_tp_logr)",
         "008-AVENIDA|081-RUA"},
        // Every council of an occupation is an issuer of the list, and each
        // occupation it names is a shipped one; the doctors' and the nursing
        // occupations of the family-health team under their own councils.
        {"select count(*) from nprax048 c where not exists (select 1 from nprax033 o where o.codorgemis = c.cod_crm) "
         "or not exists (select 1 from nprax026 o where o.cod_cbo = c.cbo) or c.critica_cb <> 'S'",
         "0"},
        {"select list(cod_crm || '/' || cbo, ',') from (select * from nprax048 where cbo in ('225142', '223565', "
         "'322245', '515105') order by cbo)",
         "66/223565,71/225142,66/322245"},
        {"select count(*) from nprax048 where cbo starting with '2251' and cod_crm <> '71'", "0"},
        // The social worker and the occupational safety engineer under the
        // councils that register them.
        {"select list(cod_crm || '/' || cbo, ',') from (select * from nprax048 where cbo in ('251605', '214915') "
         "order by cbo)",
         "67/214915,62/251605"},
        {"select list(cod_banco || '-' || descricao, '|') from (select * from lprax023 order by cod_banco)",
         "001-BANCO DO BRASIL S.A.|104-CAIXA ECONOMICA FEDERAL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(valor(volk, QLatin1String(c.sql)), QString::fromUtf8(c.esperado));
    }
    ASSERT_TRUE(CarregaReferenciasIniciais(volk, cep, kReferencias, &contagem, &erro));
    EXPECT_EQ(contagem.codigos, 0);
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax010")), "18");
}

// A code-list file of another layout is refused with its line and reason.
TEST(ListaCodigos, AFileOfAnotherLayoutIsRefused)
{
    const struct {
        const char *texto, *motivo;
    } casos[] = {
        {"# sem cabecalho\n", "linha 2: sem a linha que nomeia a tabela"},
        {"nprax999\tcodigo\n", "linha 1: \"nprax999\" n\u00e3o \u00e9 uma tabela"},
        {"lprax004\tunidade_id\n", "linha 1: \"lprax004\" n\u00e3o \u00e9 uma tabela"},
        {"nprax006\tdescricao\tcod_esfadm\n", "linha 1: coluna \"cod_esfadm\" fora da ordem"},
        {"nprax006\tdescricao\n", "linha 1: falta a coluna-chave \"cod_esfadm\""},
        {"nprax006\tcod_esfadm\tdescricao\n01\tFEDERAL\n02\n", "linha 3: 1 campos em vez de 2"},
        {"nprax006\tcod_esfadm\tdescricao\n01\tFEDERAL\n01\tESTADUAL\n", "linha 3: c\u00f3digo repetido (01)"},
        // A table that pairs codes refuses only a row given twice.
        {"nprax048\tcod_crm\tcbo\tcritica_cb\n71\t225142\tS\n66\t225142\tS\n71\t225142\tS\n",
         "linha 4: c\u00f3digo repetido (71 225142 S)"},
        {"nprax006\tcod_esfadm\tdescricao\n001\tFEDERAL\n", "linha 2: valor \"001\" n\u00e3o cabe"},
        {"nprax006\tcod_esfadm\tdescricao\n01\tFederal\n", "linha 2: valor \"Federal\" n\u00e3o cabe"},
        {"nprax006\tcod_esfadm\tdescricao\n01\tADMINISTRA\u00c7\u00c3O\n", "linha 2: valor"},
        {"nprax006\tcod_esfadm\tdescricao\n\tFEDERAL\n", "linha 2: chave vazia"},
        {"nprax035\ttp_visao\tdescricao\nA\tESTADO\n", "linha 2: valor \"A\" n\u00e3o cabe"},
    };
    testsupport::TempDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString arquivo = dir.filePath(QStringLiteral("nprax.txt"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString::fromUtf8(c.texto).toUtf8());
        f.close();
        TListaCodigos lista;
        QString erro;
        EXPECT_FALSE(LeListaCodigos(arquivo, lista, erro));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
}

// The template archive that the upgrade and the base load build a new base
// from carries the states, municipalities and code lists.
TEST(TemplateArchive, CarriesTheMunicipalitiesAndTheCodeLists)
{
    testsupport::TempDir dir;
    ASSERT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"),
                                                         QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                                         QStringLiteral("-d"), dir.path()}),
              0);
    db::Database volk;
    testsupport::databaseAt(dir.filePath(QStringLiteral("VOLK.GDB"))).configure(volk);
    volk.open();
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from nprax005")), "5598");
    EXPECT_EQ(Valor(volk, QStringLiteral("select nome_mun from nprax005 where cod_mun = '330455'")), "RIO DE JANEIRO");
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from nprax013")), "27");
    ConfereListas(volk);
    // The upgrade copies the old base's own banks into it.
    EXPECT_EQ(Valor(volk, QStringLiteral("select count(*) from lprax023")), "0");
    volk.close();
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
    int linhas = 0;
    Listas(&linhas);
    EXPECT_EQ(contagem.codigos, linhas - 18 + 2); // and the two banks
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
    for (const QString &arquivo : QDir(kReferencias).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        if (arquivo == QLatin1String("nprax010.txt") || QFile::exists(dir.filePath(arquivo)))
            continue;
        ASSERT_TRUE(QFile::copy(kReferencias + u'/' + arquivo, dir.filePath(arquivo)));
    }
    QFile tipos(dir.filePath(QStringLiteral("nprax010.txt")));
    ASSERT_TRUE(tipos.open(QIODevice::WriteOnly));
    tipos.write("nprax010\ttp_unid_id\tdescricao\n05\tHOSPITAL GERAL\n07\tHospital Especializado\n");
    tipos.close();
    EXPECT_FALSE(CarregaReferenciasIniciais(volk, cep, dir.path(), nullptr, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("nprax010.txt, linha 3"))) << erro.toStdString();
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax005")), "0");
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax010")), "0");
    EXPECT_EQ(valor(volk, QStringLiteral("select count(*) from nprax026")), "0");
}
