// The whole upgrade of an older station: bases of older versions made by the
// schema code, upgraded by the driver on a station of its own (its program
// folder with the template archive); the conversions over rows of their
// cases; a failure that puts the old files back.
#include "CadastrosFixture.h"

#include "BaseAntiga.h"
#include "Folders.h"
#include "ModeloSemCodigos.h"
#include "TestSupport.h"
#include "uAtualizaBases.h"
#include "uAtualizaBasesConversoes.h"
#include "uSchema.h"
#include "uSchemaChaves.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>

namespace {

// The inode number identifies a file on its file system: a rename keeps it and a copy gets
// another. That is how a test tells the old file put back from a copy with the same content. It
// gives 0 when the file cannot be examined.
ino_t Inode(const QString &arquivo)
{
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? st.st_ino : 0;
}

// Fixture of a station whose template archive and bases are under the test's control. SetUp
// prepares the archive and installs an observer, baseAntiga swaps in bases of an older version,
// and the test then runs the driver. The observer fills passos with the name of each step and can
// make one step fail through falha; despejo gives the content of the main base as text, for
// comparisons before and after.
class Atualizacao : public ::testing::Test, public CadastrosBase {
protected:
    // The order matters: the station is started, its template unpacked, reduced and packed again,
    // and the connection renewed. The observer comes last, so that passos holds nothing from the
    // preparation.
    void SetUp() override
    {
        RegistraAtualizacao();
        inicia(testsupport::Engine::Embedded);
        // The template of an installation carries the national reference
        // rows that the registry's keys point to: here those of the fixture
        // and the codes of the conversions alone.
        {
            testsupport::TempDir modelo;
            // Mode 0 unpacks the archive into the temporary folder. The call with -1 further down
            // does the reverse and packs the two base files into the station's own archive.
            ASSERT_TRUE(dm->ProcessaZip(0, QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                        modelo.path() + u'/', QString(), {}));
            db::Database bd;
            bd.setDatabaseName(modelo.path() + QStringLiteral("/VOLK.GDB"));
            bd.setUser(QString::fromLatin1(kContaBanco));
            bd.setPassword(SenhaContaBanco());
            bd.open();
            QFile f(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The statements stand one to a line, and those for the nprax tables are picked by how
            // the line begins. Trimming comes before chopped(1), so that the character cut is the
            // closing semicolon and not a carriage return.
            QStringList sqls;
            for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (l.startsWith(QLatin1String("insert into nprax")))
                    sqls << l.trimmed().chopped(1);
            // Both sides of the conversions are listed, the old and new occupation codes and the
            // service classes 121/011 and 121/012, as the keys must find a row whether or not a
            // version converts them. Team type 01 is the one the older teams use.
            sqls << QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223620', 'ANTIGO')")
                 << QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223905', 'NOVO')")
                 << QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('01', 'ESF', "
                                   "'01')")
                 << QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('011', '121', "
                                   "'X')")
                 << QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('012', '121', "
                                   "'X')");
            db::Transaction tr(&bd);
            tr.start();
            // The lists are emptied before the inserts, within the same transaction, so that the
            // rows added below meet no row of the same code from the template.
            testsupport::EsvaziaCodigosNacionais(bd, tr);
            db::Query q(&bd, &tr);
            for (const QString &s : std::as_const(sqls)) {
                q.setSql(s);
                q.exec();
            }
            // The rows are committed and the base closed before its file is packed; otherwise the
            // archive could miss changes not yet written to the file.
            tr.commit();
            bd.close();
            ASSERT_TRUE(dm->ProcessaZip(-1, pasta() + QStringLiteral("template_bd.zip"), QString(), QString(),
                                        {modelo.path() + QStringLiteral("/VOLK.GDB"),
                                         modelo.path() + QStringLiteral("/VOLKH.GDB")}));
        }
        dm->DesconectaBd();
        ASSERT_TRUE(dm->ConectaBd());
        // Called with the name of each step. Returning false makes that step count as failed, so a
        // test chooses the point of failure by naming it in falha, and with falha left unset the
        // named steps go on.
        DefineObservadorAtualizacao([this](const QString &passo) {
            passos << passo;
            return passo != falha;
        });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it has to be removed before the fixture
        // goes away.
        DefineObservadorAtualizacao({});
        encerra();
    }

    // Puts bases of `versao` made by the schema code in place of the
    // station's, with the rows given, and connects them.
    void baseAntiga(const char *versao, const QStringList &principal, const QStringList &historico = {})
    {
        // The files about to be replaced belong to the open connection, so it is closed first.
        dm->DesconectaBd();
        // The first pass makes the main base, VOLK.GDB, and the second the history base,
        // VOLKH.GDB, each with its own list of rows.
        for (const bool h : {false, true}) {
            testsupport::TempDir dir;
            // Owned by the database account, as a station's bases are.
            const QString arquivo = dir.filePath(QStringLiteral("ANTIGA.GDB"));
            QString erro;
            // An ASSERT returns from the function it stands in, which has to return void, and so
            // the error text is collected through a parameter rather than a result.
            ASSERT_TRUE(testsupport::CriaBaseAntiga(arquivo, h, versao, h ? historico : principal, erro))
                << qPrintable(erro);
            const QString destino = pasta() + (h ? QStringLiteral("VOLKH.GDB") : QStringLiteral("VOLK.GDB"));
            // QFile::copy refuses to overwrite, so the station's file has to be removed first.
            QFile::remove(destino);
            ASSERT_TRUE(QFile::copy(arquivo, destino));
        }
        ASSERT_TRUE(dm->ConectaBd());
        // The driver chooses its conversions by the position of the version in the list of
        // versions, so the version must be known there. The tests read that position from
        // IndiceVersaoBase afterwards.
        ASSERT_TRUE(IndiceVersao(QString::fromLatin1(versao)));
    }
    // Every row of every table the base holds, table by table.
    // `semDatas` leaves out the version's stamps, which every upgrade
    // writes anew.
    QString despejo(bool semDatas = false)
    {
        // The table names are gathered and their transaction ended before the rows are read, so
        // the two reads do not overlap.
        QStringList tabelas;
        {
            db::Transaction t(&dm->ibDbMain);
            t.start();
            db::Query q(&dm->ibDbMain, &t);
            // In Firebird's system tables a zero system flag marks the user's own objects, and a
            // null view definition leaves out the views. Names are padded with blanks there, hence
            // the trim. The fixed order makes two dumps comparable line by line.
            q.setSql(QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0 "
                                    "and rdb$view_blr is null order by 1"));
            for (q.open(); !q.eof(); q.next())
                tabelas << q.asString(0);
            q.close();
            t.commit();
        }
        QString out;
        // Each table adds its name, its rows and a line end, so a row moved to another table would
        // also show when whole dumps are compared. With semDatas the two tables of version stamps
        // are skipped.
        for (const QString &t : std::as_const(tabelas))
            if (!semDatas || (t != QLatin1String("CPRAX000") && t != QLatin1String("CPRAX001")))
                out += t + u'\n' + linhas(t.toLower()).join(u'\n') + u'\n';
        return out;
    }
    // It looks through the steps recorded since passos was last emptied, so a test that runs the
    // driver more than once has to clear the list to ask about the latest run.
    bool ran(const char *passo) const { return passos.contains(QLatin1String(passo)); }

    // Step names in the order in which the driver reported them, repeats included.
    QStringList passos;
    // The name of the step that has to fail.
    QString falha;
};

// The key of the establishment used in the rows: the municipality code 355030 followed by the
// registry number 2077345.
const QString kU = QStringLiteral("3550302077345");

// Rows of an older base: an establishment with the services, beds and links
// that the conversions take, a team without reference name.
QStringList FixtureAntiga(const char *versao)
{
    // The complementary address of a service is required from the version
    // that added it.
    const bool endereco = IndiceDaVersao(QLatin1String(versao)) > 1;
    // The same professional has a link under 223620 and under 223905, which is the case where the
    // old link must go instead of being renamed. In the service row, %1 and %2 add the
    // complementary address and its value together, or neither, and %3 is the hospital flag, "x"
    // above index 15 and "2" up to it.
    return {
        QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cod_esfadm, cod_ativ, tp_unid_id, "
                       "nome_fanta, statusmov) values ('3550302077345', '2077345', '355030', '03', '04', '05', "
                       "'UBS CENTRO', '2')"),
        QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('0000000000000001', 'MARIA DA SILVA')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cghoraoutr) "
                       "values ('3550302077345', '0000000000000001', '223620', 'S', '010101', 10)"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cghoraoutr) "
                       "values ('3550302077345', '0000000000000001', '223905', 'S', '010101', 20)"),
        QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, "
                       "d_ambwux, d_hosp, d_hospwux%1) values ('3550302077345', '121', '012', '1', "
                       "'NAO INFORMADO', '1', '2', '2', '%3'%2)")
            .arg(endereco ? QStringLiteral(", cod_endcompl") : QString(), endereco ? QStringLiteral(", '0'") : QString(),
                 // An odd flag is set right from 2.2.70 on; older bases
                 // keep theirs, so that a second run finds nothing to do.
                 IndiceDaVersao(QLatin1String(versao)) > 15 ? QStringLiteral("x") : QStringLiteral("2")),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                       "values ('355030', '0001', '1', '3550302077345', '01', 'EQUIPE AZUL')"),
    };
}

// The test parameter is added through WithParamInterface, because the base class already derives
// from ::testing::Test and TestWithParam would bring in that base a second time.
class AtualizacaoVersoes : public Atualizacao, public ::testing::WithParamInterface<const char *> {};

// The whole driver over a base of each kind the load-file tests make: the
// base opens at the program's version with keys in place, the gates of its
// version ran and no other, and a second run changes nothing.
TEST_P(AtualizacaoVersoes, AnOlderBaseOpensAfterTheUpgrade)
{
    const char *versao = GetParam();
    baseAntiga(versao, FixtureAntiga(versao));
    // Kept before the upgrade, because the expectations below depend on the version the base came
    // with, not on the one it ends at.
    const int indice = IndiceVersaoBase;
    // The last argument is false here; the test of a failed upgrade passes true and then looks for
    // the backup archive.
    ASSERT_TRUE(AtualizaBases(nullptr, nullptr, false)) << qPrintable(log());

    EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("3.1.70"));
    // These are the names the old bases carry during an upgrade, so neither may be left after a
    // successful one.
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("anterior.gdb")));
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("anteriorh.gdb")));
    EXPECT_GT(conta(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$constraint_type = "
                                   "'PRIMARY KEY' and rdb$relation_name = 'LPRAX032'")),
              0);
    // The indexes the rules' look-ups by CNPJ, by national team identifier
    // and of the health-card number to correct stand on reach a base made
    // before them.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rdb$indices where rdb$index_name in "
                                   "('LPRAX004_IDX5', 'LPRAX037_IDX2', 'TPRAX001_IDX1') "
                                   "and coalesce(rdb$index_inactive, 0) = 0")),
              3);
    // The monitoring table shows 1 when the base writes synchronously, so the upgrade must leave
    // the finished base in that mode.
    EXPECT_EQ(valor(QStringLiteral("select mon$forced_writes from mon$database")), QStringLiteral("1"));

    // The gates of the stored version.
    EXPECT_EQ(ran("DeParaServicoTipoEstab"), indice <= 1);
    // The number of runs depends on the version: 2 up to index 1, 1 at index 2 and 0 above it,
    // where the comparison itself becomes 0 when converted to a number.
    EXPECT_EQ(passos.count(QStringLiteral("AtualizaNomesReferenciaEquipes")), indice <= 1 ? 2 : indice <= 2);
    EXPECT_EQ(ran("AcertaIndicadores_LPRAX032"), indice > 15);
    EXPECT_EQ(ran("Exclui074075"), indice > 48);
    // From here on the conditions turn round: these conversions belong to bases older than a given
    // version, while the two steps before run on newer ones.
    EXPECT_EQ(ran("DeParaCBO223620"), indice < 30);
    EXPECT_EQ(ran("DeParaCBO2900Historico"), indice < 95);
    EXPECT_EQ(ran("NaturezaJuridicaPessoaFisica"), indice < 126);
    // These steps have no condition on the version and must run for each of the parameters.
    for (const char *sempre : {"GeraArquivoCarga", "Carrega_VOLKH", "VoltaFlagN_AcertoNomeProf",
                               "DesligaVinculosProf_EstabDesativados", "CriaPKs", "RecriaIDXsH"})
        EXPECT_TRUE(ran(sempre)) << sempre;
    // For this version the whole sequence is pinned, so a step added, lost or moved is noticed.
    // Steps beginning with Gera, Verifica or Carrega are left out of the comparison.
    if (indice == 126) {
        QStringList gated;
        for (const QString &p : std::as_const(passos))
            if (!p.startsWith(QLatin1String("Gera")) && !p.startsWith(QLatin1String("Verifica"))
                && !p.startsWith(QLatin1String("Carrega")))
                gated << p;
        // The joined text checks order and repetition at once. CriaPKs stands before CriaFKs
        // because a foreign key needs the primary or unique key it refers to, and
        // IncluiVinculosConvertidos is expected twice.
        EXPECT_EQ(gated.join(u' ').toStdString(),
                  "CriaBaseVazia ConectaBd CopiaCodigosNacionais IncluiVinculosConvertidos "
                  "AtualizaDatas_CPRAX000_CPRAX001 ZeraIndGestor CorrigeVinculosEquipesResidencias "
                  "AcertaChaveUnidades_LPRAX004 AtualizaStMovPorSituacao LPRAX037 AcertaIndicadores_LPRAX032 "
                  "Exclui074075 VoltaFlagN_AcertoNomeProf DesligaVinculosProf_EstabDesativados "
                  "IncluiVinculosConvertidos CriaPKs CriaFKs RecriaIDXs RecriaPKsH RecriaIDXsH");
    }

    // The conversions of the version: the link under the old code goes
    // when the new one is there (before 2.3.70), the 121/012 service becomes
    // 121/011, the odd flag becomes '2' (from 2.2.70).
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax021 where cod_cbo = '223620'")), indice < 30 ? 0 : 1);
    // Below index 30 the class 012 has been rewritten to 011. From there on the row keeps its
    // class, since the conversion does not apply to those bases.
    EXPECT_EQ(valor(QStringLiteral("select cod_class from lprax032")),
              indice < 30 ? QStringLiteral("011") : QStringLiteral("012"));
    // The same result is expected for each version: either the odd "x" was corrected to "2", or
    // the row already held "2".
    EXPECT_EQ(valor(QStringLiteral("select d_hospwux from lprax032")), QStringLiteral("2"));

    // Once more, now at the program's version: nothing changes.
    const QString antes = despejo(true);
    // The driver picks its steps by this position, so it is moved to the new version before the
    // second run.
    ASSERT_TRUE(IndiceVersao(QStringLiteral("3.1.70")));
    ASSERT_TRUE(AtualizaBases(nullptr, nullptr, false)) << qPrintable(log());
    const QString depois = despejo(true);
    QStringList diferentes;
    // The dumps are compared as sets of lines: a line counts as found wherever it stands, so
    // another row order is no difference. Lines lost in the second run are reported with "- " and
    // new ones with "+ ".
    const QStringList a = antes.split(u'\n'), d = depois.split(u'\n');
    for (const QString &l : a)
        if (!d.contains(l))
            diferentes << QStringLiteral("- ") + l;
    for (const QString &l : d)
        if (!a.contains(l))
            diferentes << QStringLiteral("+ ") + l;
    EXPECT_TRUE(diferentes.isEmpty()) << qPrintable(diferentes.join(u'\n'));
}

// The versions lie on different sides of the conditions: 2.1.11 comes before 2.3.70, so its
// occupation link and service class are converted, while 2.8.40 and 3.1.60 come after it and keep
// theirs.
INSTANTIATE_TEST_SUITE_P(Versoes, AtualizacaoVersoes, ::testing::Values("2.1.11", "2.8.40", "3.1.60"));

// A station of the default installation: its template archive is the
// build's as it stands, with the states, municipalities and national code
// lists. An older base restored there opens after the upgrade, its keys
// pointing to the template's national codes.
class AtualizacaoInstalacaoPadrao : public Atualizacao {
protected:
    // The base class runs first because it starts the station and packs the reduced archive. That
    // archive is then replaced by the one of the build, and removed beforehand since the copy
    // would not overwrite it.
    void SetUp() override
    {
        Atualizacao::SetUp();
        QFile::remove(pasta() + QStringLiteral("template_bd.zip"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                pasta() + QStringLiteral("template_bd.zip")));
    }
};

TEST_F(AtualizacaoInstalacaoPadrao, AnOlderBaseOpensOnTheNationalCodesOfTheTemplate)
{
    // The rows use codes that the shipped lists hold: municipality 355030, occupation 225142, link
    // 010101 and team type 01. The keys can therefore be built with nothing carried over from the
    // old base.
    baseAntiga("3.1.60",
               {QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cod_esfadm, cod_ativ, tp_unid_id, "
                               "nome_fanta, statusmov) values ('3550302077345', '2077345', '355030', '03', '04', "
                               "'02', 'UBS CENTRO', '2')"),
                QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('0000000000000001', 'MARIA DA "
                               "SILVA')"),
                QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                               "cg_horaamb) values ('3550302077345', '0000000000000001', '225142', 'S', '010101', 40)"),
                QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, "
                               "nm_referencia) values ('355030', '0001', '1', '3550302077345', '01', 'EQUIPE AZUL')"),
                QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, unidade_id, prof_id, cod_cbo, "
                               "ind_vinc, tp_wux_nao_wux) values ('355030', '0001', '1', '3550302077345', "
                               "'0000000000000001', '225142', '010101', 'S')")});
    ASSERT_TRUE(AtualizaBases(nullptr, nullptr, false)) << qPrintable(log());
    EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("3.1.70"));
    EXPECT_TRUE(ran("CriaFKs"));
    // The links point to the national lists, so a foreign key on this table shows that the keys
    // were built against the full template and not skipped.
    EXPECT_GT(conta(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$constraint_type = "
                                   "'FOREIGN KEY' and rdb$relation_name = 'LPRAX021'")),
              0);
    // The query follows the keys from the establishment to the municipality, the occupation and
    // the team type. Inner joins return no row if one of them lacks its match, and the texts show
    // that the rows are the template's.
    EXPECT_EQ(valor(QStringLiteral("select b.nome_mun || '|' || c.descricao || '|' || d.ds_equipe from lprax004 a "
                                   "join nprax005 b on b.cod_mun = a.codmungest join lprax021 l on l.unidade_id = "
                                   "a.unidade_id join nprax026 c on c.cod_cbo = l.cod_cbo join lprax037 e on "
                                   "e.unidade_id = a.unidade_id join nprax046 d on d.tp_equipe = e.tp_equipe")),
              QStringLiteral("SAO PAULO|MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA|ESF - EQUIPE DE SAUDE DA FAMILIA"));
    // The member of the team depends on the professional's link and on the team, so the row must
    // outlast the reload of both.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from lprax038")), 1);
}

// Bases of older versions whose own national lists hold link, equipment,
// service and occupation codes that the template's lists lack, with rows
// that use them: each upgrades on the default installation, keeps its rows
// and codes and gets its keys. Where both lists hold a code, the template's
// row stays; an old link code renamed by the upgrade comes with its rename.
class AtualizacaoCodigosAntigos : public AtualizacaoInstalacaoPadrao,
                                  public ::testing::WithParamInterface<const char *> {};

// The rows fall into three groups: codes the template lacks (link 010201, occupation 223415,
// equipment 01, service 105), codes both lists hold under different texts (010101 and 225142), and
// 040101, which some versions rename. Each group has another rule for which text survives.
TEST_P(AtualizacaoCodigosAntigos, CodesTheTemplateLacksComeFromTheOldBase)
{
    const char *versao = GetParam();
    // Looked up directly from the parameter, as it is needed to write the rows before any base
    // exists.
    const int indice = IndiceDaVersao(QLatin1String(versao));
    const bool endereco = indice > 1;
    baseAntiga(
        versao,
        {QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc, "
                        "st_habilitado, st_solicita_cnpj) values ('01', '02', '01', 'SUBTIPO ANTIGO', '010201', 'S', "
                        "'N')"),
         QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                        "values ('04', '01', '01', 'SUBTIPO RENOMEADO', '040101')"),
         // A code of another form, which no link keeps after the reload.
         QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                        "values ('03', '', '', 'CODIGO CURTO', '3')"),
         QStringLiteral("insert into nprax058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
                        "values ('01', '01', '01', 'TEXTO DA BASE ANTIGA', '010101')"),
         QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223415', 'OCUPACAO ANTIGA')"),
         QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('225142', 'TEXTO DA BASE ANTIGA')"),
         QStringLiteral("insert into nprax025 (codtpequip, descricao) values ('1', 'TIPO ANTIGO')"),
         QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'EQUIPAMENTO ANTIGO', "
                        "'1')"),
         QStringLiteral("insert into nprax015 (codservico, descricao) values ('105', 'SERVICO ANTIGO')"),
         QStringLiteral("insert into nprax018 (codclaserv, codservico, descricao) values ('004', '105', "
                        "'CLASSIFICACAO ANTIGA')"),
         QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cod_esfadm, cod_ativ, tp_unid_id, "
                        "nome_fanta, statusmov) values ('3550302077345', '2077345', '355030', '03', '04', '02', "
                        "'UBS CENTRO', '2')"),
         QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('0000000000000001', 'MARIA DA SILVA')"),
         QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cg_horaamb) "
                        "values ('3550302077345', '0000000000000001', '223415', 'S', '010201', 40)"),
         QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cg_horaamb) "
                        "values ('3550302077345', '0000000000000001', '225142', 'S', '040101', 20)"),
         QStringLiteral("insert into lprax020 (unidade_id, cod_equip, codtpequip, qtde_exist, qtde_uso, ind_wux) "
                        "values ('3550302077345', '01', '1', 2, 1, 'S')"),
         QStringLiteral("insert into lprax009 (unidade_id, codservico, cod_caract) values ('3550302077345', '105', "
                        "'1')"),
         QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, "
                        "d_ambwux, d_hosp, d_hospwux%1) values ('3550302077345', '105', '004', '1', "
                        "'NAO INFORMADO', '1', '1', '2', '2'%2)")
             .arg(endereco ? QStringLiteral(", cod_endcompl") : QString(),
                  endereco ? QStringLiteral(", '0'") : QString())});
    ASSERT_TRUE(AtualizaBases(nullptr, nullptr, false)) << qPrintable(log());
    EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("3.1.70"));

    // The rows and their codes; links renamed from 040101 (up to 2.2.80)
    // keep their own new code.
    const QString renomeado = indice <= 20 ? QStringLiteral("040100") : QStringLiteral("040101");
    // The inner select sorts by occupation before list() joins the values, so the expected text
    // has a fixed order: 223415 with its old link code, then 225142 with the renamed or unchanged
    // one.
    EXPECT_EQ(valor(QStringLiteral("select list(cod_cbo || '/' || ind_vinc, ' ') from (select cod_cbo, ind_vinc "
                                   "from lprax021 order by cod_cbo)")),
              QStringLiteral("223415/010201 225142/") + renomeado);
    // The parts are equipment 01, type 1 and quantity 2, joined to "0112".
    EXPECT_EQ(valor(QStringLiteral("select cod_equip || codtpequip || qtde_exist from lprax020")),
              QStringLiteral("0112"));
    EXPECT_EQ(valor(QStringLiteral("select codservico from lprax009")), QStringLiteral("105"));
    EXPECT_EQ(valor(QStringLiteral("select codservico || cod_class from lprax032")), QStringLiteral("105004"));

    // Every key of the registry is there, those on the carried codes too.
    const auto fks = keys::foreignKeys();
    // The count must equal the number of keys the schema defines, so a single key that could not
    // be built makes the test fail.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$constraint_type = "
                                   "'FOREIGN KEY'")),
              int(fks.size()));

    // The codes came with their old texts; the template's rows stayed.
    EXPECT_EQ(valor(QStringLiteral("select list(ind_vinc || '=' || ds_subvinculo, ' ') from (select ind_vinc, "
                                   "ds_subvinculo from nprax058 where ind_vinc in ('010201', '040100', '040101', "
                                   "'3') order by ind_vinc)")),
              QStringLiteral("010201=SUBTIPO ANTIGO ") + renomeado + QStringLiteral("=SUBTIPO RENOMEADO"));
    // The old base brought its own text for this code; finding the template's text shows that
    // carrying codes over adds missing rows and does not rewrite present ones.
    EXPECT_EQ(valor(QStringLiteral("select ds_subvinculo from nprax058 where ind_vinc = '010101'")),
              QStringLiteral("SERVIDOR PROPRIO"));
    EXPECT_EQ(valor(QStringLiteral("select descricao from nprax026 where cod_cbo = '225142'")),
              QStringLiteral("MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA"));
    // The template lacks this code, so its row came from the old base, title included.
    EXPECT_EQ(valor(QStringLiteral("select descricao from nprax026 where cod_cbo = '223415'")),
              QStringLiteral("OCUPACAO ANTIGA"));
    // A subselect used as a value may return one row at most, so the two without a condition also
    // show that the equipment and type lists hold nothing but the carried rows. rdb$database is
    // the table with exactly one row that Firebird offers for such queries.
    EXPECT_EQ(valor(QStringLiteral("select (select descricao from nprax023) || '/' || (select descricao from "
                                   "nprax025) || '/' || (select descricao from nprax015 where codservico = '105') "
                                   "|| '/' || (select descricao from nprax018 where codservico = '105') from "
                                   "rdb$database")),
              QStringLiteral("EQUIPAMENTO ANTIGO/TIPO ANTIGO/SERVICO ANTIGO/CLASSIFICACAO ANTIGA"));
}

INSTANTIATE_TEST_SUITE_P(Versoes, AtualizacaoCodigosAntigos,
                         ::testing::Values("2.1.11", "2.3.30", "3.1.60"));

// Rows of a 2.1.11 base on the default installation whose links carry the
// codes of their time: its own link list holds the one-character codes, its
// occupation list an occupation the upgrade renames to a code the shipped
// list lacks. The reload's link codes and the renamed occupation find their
// rows in the lists when the keys are built: the base upgrades whole.
TEST_F(AtualizacaoInstalacaoPadrao, OldLinkCodesAndARenamedOccupationUpgrade)
{
    QStringList linhas{
        QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cod_esfadm, cod_ativ, tp_unid_id, "
                       "nome_fanta, statusmov) values ('3550302077345', '2077345', '355030', '03', '04', '02', "
                       "'UBS CENTRO', '2')"),
        QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('2335C3', 'OCUPACAO RENOMEADA')"),
    };
    // One professional per old code: "3" and the empty code both become
    // 000000, which would make the two links one.
    const struct {
        // The professional, the link code as the old base has it, the occupation, and the link
        // code expected after the reload.
        const char *prof, *codigo, *cbo, *convertido;
    } vinculos[] = {
        {"0000000000000001", "1", "225142", "010000"}, {"0000000000000002", "2", "225142", "020000"},
        {"0000000000000003", "3", "225142", "000000"}, {"0000000000000004", "", "225142", "000000"},
        {"0000000000000005", "010101", "2335C3", "010101"},
    };
    // The same placeholder stands three times and each is filled, so "1" gives the group 01, the
    // text CODIGO ANTIGO 1 and the link code 1. The empty code gets no row of its own.
    for (const char *c : {"1", "2", "3"})
        linhas << QStringLiteral("insert into nprax058 (cd_vinculacao, ds_subvinculo, ind_vinc) values ('0%1', "
                                 "'CODIGO ANTIGO %1', '%1')")
                      .arg(QLatin1String(c));
    // Built from the same table as the rows, so a link added there is expected at the end without
    // a second list to maintain.
    QStringList esperado;
    for (const auto &v : vinculos) {
        linhas << QStringLiteral("insert into lprax018 (prof_id, nome_prof) values ('%1', 'PROFISSIONAL %1')")
                      .arg(QLatin1String(v.prof))
               << QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, "
                                 "cg_horaamb) values ('3550302077345', '%1', '%2', 'S', '%3', 20)")
                      .arg(QLatin1String(v.prof), QLatin1String(v.cbo), QLatin1String(v.codigo));
        // The last digit of the professional and the new code, for instance "1/010000" for the
        // first entry.
        esperado << QLatin1String(v.prof).right(1) + u'/' + QLatin1String(v.convertido);
    }
    baseAntiga("2.1.11", linhas);
    ASSERT_TRUE(AtualizaBases(nullptr, nullptr, false)) << qPrintable(log());
    EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("3.1.70"));
    // With all foreign keys present, each link code and occupation in use must have found its row
    // in the lists.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rdb$relation_constraints where rdb$constraint_type = "
                                   "'FOREIGN KEY'")),
              int(keys::foreignKeys().size()));
    // Sorting by professional puts the values in the order of the table above: 1/010000 2/020000
    // 3/000000 4/000000 5/010101.
    EXPECT_EQ(valor(QStringLiteral("select list(v, ' ') from (select right(prof_id, 1) || '/' || ind_vinc as v from "
                                   "lprax021 order by prof_id)")),
              esperado.join(u' '));
    // The reload's codes have their rows; the old one-character ones none.
    EXPECT_EQ(valor(QStringLiteral("select list(c, ' ') from (select ind_vinc || '=' || cd_vinculacao || tp_vinculo "
                                   "|| tp_subvinculo || ':' || ds_subvinculo || ':' || st_habilitado || "
                                   "st_solicita_cnpj as c from nprax058 where char_length(trim(ind_vinc)) < 6 or "
                                   "ind_vinc in ('000000', '010000', '020000') order by ind_vinc)")),
              QStringLiteral("000000=000000:NAO IDENTIFICADO:NN 010000=010000:NAO IDENTIFICADO:NN "
                             "020000=020000:NAO IDENTIFICADO:NN"));
    // The renamed occupation keeps its link, under the new code with the
    // old code's title.
    EXPECT_EQ(valor(QStringLiteral("select l.cod_cbo || ':' || o.descricao from lprax021 l join nprax026 o on "
                                   "o.cod_cbo = l.cod_cbo where l.prof_id = '0000000000000005'")),
              QStringLiteral("2235C3:OCUPACAO RENOMEADA"));
}

// A base whose rows point to codes of a list it lacks (services without
// their list; equipment whose types are gone): the keys cannot be built, the
// old base is put back and the user is told which lists lack which codes.
TEST_F(AtualizacaoInstalacaoPadrao, CodesNoListHoldsAreNamedWhenTheUpgradeFails)
{
    // Two kinds of gap: the list nprax015 is dropped as a table while service 001 is still in use,
    // and equipment 01 names type 7, for which nprax025 has no row. Both have to be reported in
    // one run.
    baseAntiga("2.8.40",
               {QStringLiteral("drop table nprax015"),
                QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest, cod_esfadm, cod_ativ, tp_unid_id, "
                               "nome_fanta, statusmov) values ('3550302077345', '2077345', '355030', '03', '04', "
                               "'02', 'UBS CENTRO', '2')"),
                QStringLiteral("insert into lprax009 (unidade_id, codservico, cod_caract) values ('3550302077345', "
                               "'001', '1')"),
                QStringLiteral("insert into nprax023 (cod_equip, descricao, codtpequip) values ('01', 'EQUIPAMENTO', "
                               "'7')")});
    // Taken in full, version stamps included, because a failed upgrade must give back the base
    // exactly as it was.
    const QString antes = despejo();
    EXPECT_FALSE(AtualizaBases(nullptr, nullptr, false));
    // The failure must come from building the keys; one in an earlier step would also return false
    // and restore the base.
    EXPECT_TRUE(ran("CriaFKs"));
    EXPECT_EQ(despejo(), antes);
    EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("2.8.40"));
    // The reason is a text for the user. For each gap it gives the list, the missing codes, the
    // table that uses them and the column, so it is searched for both sentences.
    const QString motivo = MotivoFalhaAtualizacao();
    EXPECT_TRUE(motivo.contains(QString::fromUtf8("Tabela NPRAX015 sem os códigos '001' usados em LPRAX009 "
                                                  "(CODSERVICO)")))
        << qPrintable(motivo);
    EXPECT_TRUE(motivo.contains(QString::fromUtf8("Tabela NPRAX025 sem os códigos '7' usados em NPRAX023 "
                                                  "(CODTPEQUIP)")))
        << qPrintable(motivo);
    // The same sentence must reach the log, so the cause can still be found after the message is
    // closed.
    EXPECT_TRUE(log().contains(QString::fromUtf8("Tabela NPRAX015 sem os códigos '001'"))) << qPrintable(log());
}

// A failure in a conversion step or in the last index script: the old files
// are back under their names (the very files, not copies) with their rows,
// and the backup archive made before stays.
TEST_F(Atualizacao, AFailedUpgradePutsTheOldFilesBack)
{
    // The first step fails among the conversions, the second at the very end, when almost all the
    // work is done. The way back must hold for both, and each pass starts from newly made bases.
    for (const char *passo : {"DeParaServicoClassificacao", "RecriaIDXsH"}) {
        SCOPED_TRACE(passo);
        baseAntiga("2.1.11", FixtureAntiga("2.1.11"));
        // Read after baseAntiga, which copies new files into place, and before the driver touches
        // them.
        const ino_t volk = Inode(pasta() + QStringLiteral("VOLK.GDB"));
        const ino_t volkh = Inode(pasta() + QStringLiteral("VOLKH.GDB"));
        const QString antes = despejo();
        falha = QLatin1String(passo);
        // Without this, the steps of the pass before would still be in the list, and ran could
        // find a name that this run did not reach.
        passos.clear();
        EXPECT_FALSE(AtualizaBases(nullptr, nullptr, true));
        EXPECT_TRUE(ran(passo)) << qPrintable(passos.join(u' ')) << qPrintable(log());
        // The user goes on working after a failure, so the driver has to leave the restored base
        // connected.
        EXPECT_TRUE(dm->ibDbMain.connected());
        // Equal numbers mean that the original file was renamed back; a copy would have another
        // inode.
        EXPECT_EQ(Inode(pasta() + QStringLiteral("VOLK.GDB")), volk);
        EXPECT_EQ(Inode(pasta() + QStringLiteral("VOLKH.GDB")), volkh);
        EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("anterior.gdb")));
        EXPECT_EQ(despejo(), antes);
        EXPECT_EQ(valor(QStringLiteral("select versao from cprax000")), QStringLiteral("2.1.11"));
        // The archive's name ends in the version without its points, so 2.1.11 gives 2111. It is
        // looked for in the station's own folder.
        const QStringList arquivos = QDir(pasta()).entryList({QStringLiteral("ZARVO_*2111.zip")}, QDir::Files);
        EXPECT_FALSE(arquivos.isEmpty());
        // The archives of this pass are removed, so that the next pass cannot take them for its
        // own.
        for (const QString &a : arquivos)
            QFile::remove(pasta() + a);
        // The log must name the step that failed, behind the prefix of the unit.
        EXPECT_TRUE(log().contains(QStringLiteral("uAtualizaBases - ") + QLatin1String(passo)));
    }
}

// On a base without keys (the upgrade's reload) the renumbering of an
// establishment renames the key in every table that carries it, the team
// links of lprax077 too: no cascade does it there.
TEST_F(Atualizacao, KeyRenumberingWithoutKeysReachesEveryTable)
{
    // Foreign keys go first, because a primary key cannot be dropped while one still refers to it.
    ASSERT_TRUE(dm->ExcluiFKs());
    ASSERT_TRUE(dm->ExcluiPKs());
    // The establishment starts with its bare registry number as key, and the team link in lprax077
    // carries the same value, so both must change together.
    executa({QStringLiteral("insert into lprax004 (unidade_id, volk) values ('2077345', '2077345')"),
             QStringLiteral("insert into lprax077 (cod_mun, cod_area, seq_equipe, volk, unidade_id) values ('355030', "
                            "'0001', '1', '2077345', '2077345')")});
    ASSERT_TRUE(dm->TrocaUnidade(QStringLiteral("2077345"), kU)) << qPrintable(log());
    // With no foreign key there is no cascade, so the new value can be here only if the
    // renumbering wrote to this table itself.
    EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax077")), kU);
    EXPECT_EQ(valor(QStringLiteral("select unidade_id from lprax004")), kU);
}

TEST(AtualizacaoBackup, ArchiveNameAndFolder)
{
    // 5 March 2015 at 14:07 with version 3.1.60 becomes 05032015, 1407 and 3160 in the name, each
    // with its leading zeros and without separators.
    const QDateTime quando(QDate(2015, 3, 5), QTime(14, 7));
    // When the last folder is named VOLK, in capitals or small letters and with or without the
    // final slash, the archive goes one level up. A name that merely ends in VOLK, such as
    // MEUVOLK, does not count and keeps the archive inside.
    struct Caso {
        const char *pasta, *esperado;
    } casos[] = {
        {"/opt/VOLK/", "/opt/ZARVO_0503201514073160.zip"},
        {"/opt/volk", "/opt/ZARVO_0503201514073160.zip"},
        {"/opt/Zarvo/", "/opt/Zarvo/ZARVO_0503201514073160.zip"},
        {"/opt/MEUVOLK/", "/opt/MEUVOLK/ZARVO_0503201514073160.zip"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ArquivoBackupAtualizacao(QLatin1String(c.pasta), quando, QStringLiteral("3.1.60")).toStdString(),
                  c.esperado);
}

// The conversions over the rows of their cases, on the station's base of
// the current structure: the rows given, the step, what the base holds then.
TEST_F(Atualizacao, ConversionCases)
{
    // One case: the rows put into empty tables, the step to run, and a query whose single value
    // sums up what is left. A new conversion can be covered by adding an entry, provided the
    // tables it uses are among those emptied in the loop.
    struct Caso {
        const char *nome;
        QStringList linhas;
        // Steps that take no argument are given by address; those that need a transaction or a
        // parameter are wrapped in a lambda.
        std::function<bool()> passo;
        QString consulta;
        QString esperado;
    };
    const QString estab = QStringLiteral("insert into lprax004 (unidade_id, volk, codmungest) values "
                                         "('3550302077345', '2077345', '355030')");
    // The placeholders are the service, the class and the four flags in column order: ambulatory,
    // ambulatory wux, hospital and hospital wux.
    const QString servico = QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, "
                                           "cnpjcpf, cod_endcompl, d_amb, d_ambwux, d_hosp, d_hospwux) values "
                                           "('3550302077345', '%1', '%2', '1', 'NAO INFORMADO', '0', '%3', '%4', "
                                           "'%5', '%6')");
    // The occupation is %1 and the hours are %2, so two links of the same professional can differ
    // in just these.
    const QString vinculo = QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, "
                                           "ind_vinc, cghoraoutr) values ('3550302077345', '1', '%1', 'S', "
                                           "'010101', %2)");
    // With 60 days the establishment still keeps its links, and with 61 it loses them, so the two
    // dates stand on either side of the limit. They are reckoned from today, as the step compares
    // with the current date.
    const QString dezDias = QDate::currentDate().addDays(-60).toString(Qt::ISODate);
    const QString onzeDias = QDate::currentDate().addDays(-61).toString(Qt::ISODate);
    // Expected values are columns joined together. In the first case 121/005 with flags 1222 meets
    // 151/001 with 2212; a 1 on either side wins, so one row is left, 151001 with 1212. Hours and
    // beds are added up: 10 and 20 give 30, 5 and 3 give 8. In the cases named "only when lacking"
    // the count of 1 shows that no second row was added, and for 151/002 the flag 2 shows that the
    // present row kept its own values.
    const Caso casos[] = {
        {"service pairs merged",
         {estab, QStringLiteral("insert into depara_2200 (depara, cod_serv, cod_class) values ('121/005', '151', "
                                "'001')"),
          servico.arg("121", "005", "1", "2", "2", "2"), servico.arg("151", "001", "2", "2", "1", "2")},
         &DeParaServicoClassificacao,
         QStringLiteral("select codservico || cod_class || d_amb || d_ambwux || d_hosp || d_hospwux from lprax032"),
         QStringLiteral("1510011212")},
        {"withdrawn pair",
         {estab, QStringLiteral("insert into depara_2200 (depara, cod_serv, cod_class) values ('121/005', '999', "
                                "'000')"),
          servico.arg("121", "005", "1", "2", "2", "2")},
         &DeParaServicoClassificacao, QStringLiteral("select count(*) from lprax032"), QStringLiteral("0")},
        {"service 155 only when lacking",
         {estab, QStringLiteral("insert into depara_2300 (unidade_id, codservico, cod_class) values "
                                "('3550302077345', '155', '001')"),
          servico.arg("155", "001", "1", "1", "1", "1")},
         &IncluiServico155, QStringLiteral("select count(*) || d_amb from lprax032 group by d_amb"),
         QStringLiteral("11")},
        {"service 151/002 only when lacking",
         {estab, QStringLiteral("insert into depara_2220 (co_unidade, tp_caracteristica, co_cnpjcpf, "
                                "co_ambulatorial, co_ambulatorial_wux, co_hospitalar, co_hospitalar_wux, co_usuario) "
                                "values ('3550302077345', '1', 'NAO INFORMADO', '1', '1', '1', '1', '')"),
          servico.arg("151", "002", "2", "2", "2", "2")},
         &DeParaServicoExcluido2200, QStringLiteral("select count(*) || min(d_amb) from lprax032"),
         QStringLiteral("12")},
        {"service 151/002 added with PRAX",
         {estab, QStringLiteral("insert into depara_2220 (co_unidade, tp_caracteristica, co_cnpjcpf, "
                                "co_ambulatorial, co_ambulatorial_wux, co_hospitalar, co_hospitalar_wux, co_usuario) "
                                "values ('3550302077345', '1', 'NAO INFORMADO', '1', '1', '1', '1', '  ')")},
         &DeParaServicoExcluido2200, QStringLiteral("select codservico || cod_class || usuario from lprax032"),
         QStringLiteral("151002PRAX")},
        {"null flags stay null",
         {estab, QStringLiteral("insert into lprax032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, "
                                "cod_endcompl) values ('3550302077345', '001', '001', '1', 'X', '0')")},
         [] {
             // This step works within a transaction that its caller opens, so the lambda starts
             // one and commits it afterwards. The result is kept in ok until then, and the query
             // that follows finds the changes committed.
             QString u;
             dmMain->IniciaTransacao(u);
             const bool ok = AcertaIndicadores_LPRAX032();
             dmMain->FinalizaTransacao(true);
             return ok;
         },
         QStringLiteral("select coalesce(d_amb, 'null') from lprax032"),
         QStringLiteral("null")},
        {"121/011 dropped, 121/012 renamed",
         {estab, servico.arg("121", "011", "1", "1", "1", "1"), servico.arg("121", "012", "2", "2", "2", "2")},
         &DeParaServico121_012, QStringLiteral("select cod_class || d_amb from lprax032"), QStringLiteral("0112")},
        {"link under both codes",
         {estab, vinculo.arg("223620").arg(10), vinculo.arg("223905").arg(20)}, &DeParaCBO223620,
         QStringLiteral("select cod_cbo || '/' || cghoraoutr from lprax021"), QStringLiteral("223905/20")},
        {"dif cbo merged with summed hours",
         {estab, QStringLiteral("insert into depara_dif_cbo_2530 (de1, de2) values ('111111', '222222')"),
          vinculo.arg("111111").arg(10), vinculo.arg("222222").arg(20)},
         &DeParaDifCBO2530, QStringLiteral("select cod_cbo || '/' || cghoraoutr from lprax021"),
         QStringLiteral("222222/30")},
        {"service 014 in two classes",
         {estab, servico.arg("014", "001", "1", "1", "1", "1"), servico.arg("014", "003", "1", "1", "1", "1")},
         &DeParaServicoTipoEstab,
         QStringLiteral("select tp_unid_id || '/' || (select count(*) from lprax052) from lprax004"),
         QStringLiteral("70/0")},
        {"service 014 in one class",
         {estab, servico.arg("014", "002", "1", "1", "1", "1")}, &DeParaServicoTipoEstab,
         QStringLiteral("select tp_unid_id || '/' || cd_subtipo from lprax052"), QStringLiteral("70/002")},
        {"beds 61 and 74",
         {estab, QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, status, "
                                "statusmov) values ('3550302077345', '61', '01', 5, '2', '2')"),
          QStringLiteral("insert into lprax002 (unidade_id, cod_leito, codtpleito, qtde_exist, status, "
                         "statusmov) values ('3550302077345', '74', '01', 3, '2', '2')")},
         &DeParaLeitos616263,
         QStringLiteral("select list(cod_leito || '/' || qtde_exist || '/' || status || statusmov) from lprax002"),
         QStringLiteral("74/8/11")},
        {"team reference name from nothing",
         {QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, nm_referencia) values ('355030', "
                         "'0009', '1', '')")},
         &AtualizaNomesReferenciaEquipes, QStringLiteral("select nm_referencia from lprax037"), QStringLiteral("Eq")},
        {"link code renamed",
         {estab, QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc) "
                                "values ('3550302077345', '1', '225125', 'S', '040101')")},
         [] {
             // As with the flags above, the caller provides the transaction; it is ended before
             // the result is returned.
             QString u;
             dmMain->IniciaTransacao(u);
             const bool ok = AtualizaVinculoProfissionais();
             dmMain->FinalizaTransacao(true);
             return ok;
         },
         QStringLiteral("select ind_vinc from lprax021"), QStringLiteral("040100")},
        {"deactivated 60 days ago stays, 61 days ago ends",
         {QStringLiteral("insert into lprax004 (unidade_id, volk, cd_motivo_desab, data_atu) values ('1', '1', "
                         "'01', '%1')")
              .arg(dezDias),
          QStringLiteral("insert into lprax004 (unidade_id, volk, cd_motivo_desab, data_atu) values ('2', '2', "
                         "'01', '%1')")
              .arg(onzeDias),
          QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc) values "
                         "('1', '1', '225125', 'S', '010101')"),
          QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc) values "
                         "('2', '1', '225125', 'S', '010101')")},
         [] { return DesligaVinculosProf_EstabDesativados(QString()); },
         QStringLiteral("select (select list(unidade_id) from lprax021) || '/' || (select list(unidade_id || ':' || "
                        "coalesce(competencia, '')) from lprax068) from rdb$database"),
         QStringLiteral("1/2:")},
    };
    // The conversions run on the reloaded rows, before the keys are made.
    ASSERT_TRUE(dm->ExcluiFKs());
    // Foreign keys were dropped just before, which is what allows the primary keys to go. Without
    // either, the cases can hold rows with no matching list entry or professional.
    ASSERT_TRUE(dm->ExcluiPKs());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // All tables that the cases fill or write to are emptied, the conversion tables included,
        // since a pair left from one case would be applied to the rows of the next.
        for (const char *t : {"lprax002", "lprax021", "lprax032", "lprax037", "lprax052", "lprax068", "lprax004",
                              "depara_2200", "depara_2220", "depara_2300", "depara_dif_cbo_2530"})
            executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        executa(c.linhas);
        // The step must report success as well as leave the right rows; the log is printed when it
        // does not.
        EXPECT_TRUE(c.passo()) << qPrintable(log());
        EXPECT_EQ(valor(c.consulta).toStdString(), c.esperado.toStdString());
    }
}

} // namespace
