// The load files of the upgrade: their format over damaged files, the dump
// and reload of bases of older versions made by the schema code, and the
// check's table of cases.
#include "Cp1252.h"
#include "FbDatabase.h"
#include "Folders.h"
#include "TestSupport.h"
#include "uAtualizaBases.h"
#include "uAtualizaBasesCarga.h"
#include "uSchema.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The bytes go out as given, with no text mode, so a lone "\n" or a missing line end stays exactly
// as a test wrote it. The file is closed when f goes out of scope, before the code under test
// opens it. A failed ASSERT_TRUE leaves only this helper, not the calling test.
void Grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so tests that care
// about the difference ask QFile::exists.
QByteArray Le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ArquivoCarga, TextsComeBackByteForByte)
{
    testsupport::TempDir dir;
    const QString arquivo = dir.path() + QStringLiteral("/LPRAX097.VOLK");
    // Each value strains the format in its own way: line breaks, a tab and a backslash inside a
    // text, a null string, accented letters with the euro sign and a trailing space, and a
    // backslash followed by the letter t, which must not come back as a tab.
    const QStringList linha = {QStringLiteral("linha 1\r\nlinha 2\tcoluna\\fim\n"), QString(),
                               QStringLiteral("JOSÉ ÇÃO € "), QStringLiteral("\\t")};
    carga::TEscritorCarga w(arquivo);
    QString erro;
    ASSERT_TRUE(w.abre(&erro));
    ASSERT_TRUE(w.escreve(linha, &erro)) << qPrintable(erro);
    ASSERT_TRUE(w.conclui(&erro));
    const QByteArray bytes = Le(arquivo);
    // The only raw line end is the one closing the line, and the three raw tabs are the separators
    // of four columns. The breaks and the tab inside the first value must therefore have been
    // written in escaped form.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_EQ(bytes.count('\t'), 3);
    carga::TLeitorCarga r(arquivo, 4);
    ASSERT_TRUE(r.abre(&erro));
    QStringList lida;
    ASSERT_TRUE(r.proxima(lida, &erro)) << qPrintable(erro);
    // QString compares null and empty as equal, so this does not tell whether the second value
    // came back null or empty.
    EXPECT_EQ(lida, linha);
    // The reader returns false both at the end of the file and on damage; an empty erro is what
    // marks a normal end.
    EXPECT_FALSE(r.proxima(lida, &erro));
    EXPECT_TRUE(erro.isEmpty());
}

TEST(ArquivoCarga, DamagedFilesNameFileAndLine)
{
    struct Caso {
        const char *nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"truncated line", QByteArray("a\tb\r\nc\td")},
        {"separator inside a value", QByteArray("a\tb\r\na\tb\tc\r\n")},
        {"wrong column count", QByteArray("a\tb\r\nsó\r\n")},
        {"byte outside the encoding", QByteArray("a\tb\r\na\t\x81\r\n")},
        {"line break inside a value", QByteArray("a\tb\r\na\nx\tb\r\n")},
        {"unknown escape", QByteArray("a\tb\r\na\\x\tb\r\n")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::TempDir dir;
        const QString arquivo = dir.path() + QStringLiteral("/LPRAX023.TMP");
        Grava(arquivo, c.bytes);
        carga::TLeitorCarga r(arquivo, 2);
        QString erro;
        ASSERT_TRUE(r.abre(&erro));
        QStringList v;
        EXPECT_TRUE(r.proxima(v, &erro));
        EXPECT_FALSE(r.proxima(v, &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("LPRAX023.TMP, linha 2"))) << qPrintable(erro);
    }
}

// A base of one version made by the schema code, its tables empty.
struct Base {
    // The order of the members matters: they are destroyed in reverse, so tr goes before the bd it
    // points to, and the directory goes last, after the database whose file it holds.
    testsupport::TempDir dir;
    db::Database bd;
    db::Transaction tr{&bd};
    explicit Base(const char *versao, schema::Base qual = schema::Base::Principal)
    {
        testsupport::createDatabase(dir).configure(bd);
        bd.open();
        QString erro;
        // EXPECT is used because the ASSERT macros contain a return and cannot stand in a
        // constructor. The tests pass a null versao for the base that receives the load, and a
        // version string for the one that is dumped.
        EXPECT_TRUE(schema::CriaTabelas(bd, qual, &erro, versao)) << qPrintable(erro);
    }
    // The statements run in a transaction of their own and are committed together, which leaves tr
    // idle for the dump, check and load functions that take it as a parameter.
    void executa(const QStringList &sqls)
    {
        db::Transaction t(&bd);
        t.start();
        for (const QString &s : sqls) {
            db::Query q(&bd, &t);
            q.setSql(s);
            q.exec();
        }
        t.commit();
    }
    // The rows of the query, "a|b" each, one per line.
    std::string linhas(const QString &sql)
    {
        // A transaction started here sees what the load has already committed. It ends in a
        // rollback because nothing was written. A null prints as <null>, so the expected texts can
        // tell it from an empty string.
        db::Transaction t(&bd);
        t.start();
        db::Query q(&bd, &t);
        q.setSql(sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList v;
            for (int i = 0; i < q.fieldCount(); ++i)
                v << (q.isNull(i) ? QStringLiteral("<null>") : q.asString(i));
            out << v.join(u'|');
        }
        q.close();
        t.rollback();
        return out.join(u'\n').toStdString();
    }
};

// Rows of an old base: establishments, a professional, links (two of one
// key, one of an establishment that is not there), a team member without
// professional, a multi-line justification.
QStringList Fixture()
{
    // The same list runs against every version of the suite, so it may name only columns the
    // oldest one already has. The two links of one key differ in hours (20 and 40), date and user,
    // which lets the reloaded row show which of them survived.
    return {
        QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, statusmov) values "
                       "('3550302077345', '2077345', 'UBS CENTRO', '2')"),
        QStringLiteral("insert into lprax018 (prof_id, nome_prof, data_nasc) values "
                       "('0000000000000001', 'MARIA DA SILVA', '1970-05-04')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cghoraoutr, "
                       "data_atu, usuario) values ('3550302077345', '0000000000000001', '225125', 'S', '1', 20, "
                       "'2014-01-02 10:11:12', 'ANTIGO')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, cghoraoutr, "
                       "data_atu, usuario) values ('3550302077345', '0000000000000001', '225125', 'S', '1', 40, "
                       "'2015-03-04 00:00:00', 'RECENTE')"),
        QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, tp_wux_nao_wux, ind_vinc, data_atu) "
                       "values ('9999999999999', '0000000000000001', '225125', 'S', '010000', '2015-03-04')"),
        QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) "
                       "values ('355030', '0001', '1', '3550302077345', '01', '')"),
        QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc) "
                       "values ('355030', '0001', '1', '0000000000000009', '3550302077345', '225125', '2')"),
        QStringLiteral("insert into lprax074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values "
                       "('0000000000000001', '3550302077345', '1', 'primeira linha' || ascii_char(13) || "
                       "ascii_char(10) || 'segunda' || ascii_char(9) || 'linha')"),
    };
}

struct Versao {
    const char *versao;
};

class CargaRoundTrip : public ::testing::TestWithParam<const char *> {};

TEST_P(CargaRoundTrip, DumpCheckReload)
{
    const char *versao = GetParam();
    // The index is the version's place in the upgrade's sequence, and the thresholds below compare
    // against it. Other tests here pass 78 for 2.8.40 and 126 for 3.1.60.
    const int indice = IndiceDaVersao(QString::fromLatin1(versao));
    Base antiga(versao);
    antiga.executa(Fixture());
    testsupport::TempDir pasta;
    // The folder is passed with its trailing slash because file names are appended to it directly.
    const QString p = pasta.path() + u'/';
    ASSERT_TRUE(carga::GeraArquivos(antiga.bd, antiga.tr, schema::Base::Principal, indice, p, nullptr, nullptr));
    // The dump takes an idle transaction and must hand it back idle on success too; CargaDump
    // covers the failure.
    EXPECT_FALSE(antiga.tr.active());
    // The tables of later versions are not dumped.
    EXPECT_EQ(QFile::exists(p + QStringLiteral("LPRAX097.VOLK")), indice >= 127);
    EXPECT_EQ(QFile::exists(p + QStringLiteral("LPRAX068.VOLK")), indice >= 12);
    // Every line has the catalogue's column count whatever the version.
    for (const QByteArray &l : Le(p + QStringLiteral("LPRAX037.VOLK")).split('\n')) {
        // Splitting at "\n" leaves an empty piece after the last line end, which is skipped here.
        // Every other piece must hold 29 tabs, that is 30 columns, even when the old table had
        // fewer.
        if (!l.isEmpty()) {
            EXPECT_EQ(l.count('\t') + 1, 30);
        }
    }

    Base nova(nullptr);
    carga::TListaChavesCarga chaves;
    QSet<QString> dominio;
    // The keys the new base already holds are read before the check, which drops file rows that
    // would repeat them, as the bank cases further down show.
    ASSERT_TRUE(carga::LeChavesDominio(nova.bd, nova.tr, dominio));
    // The order is fixed: the check reads the .VOLK files and writes the surviving rows to .TMP
    // files, and the load then reads only those. The check also fills chaves as it goes, so links
    // can be matched against the establishments found in the files.
    ASSERT_TRUE(carga::VerificaArquivos(schema::Base::Principal, indice, p, dominio, chaves, nullptr, nullptr));
    ASSERT_TRUE(carga::CarregaArquivos(nova.bd, nova.tr, schema::Base::Principal, indice, p, nullptr, nullptr));
    // A loaded table's .TMP file is removed, while the .VOLK dump is left in place.
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("LPRAX021.TMP")));
    EXPECT_TRUE(QFile::exists(p + QStringLiteral("LPRAX021.VOLK")));

    // A base older than the preceptor columns dumps "2" in their places.
    {
        carga::TLeitorCarga r(p + QStringLiteral("LPRAX021.VOLK"), 20);
        QString erro;
        ASSERT_TRUE(r.abre(&erro));
        QStringList v;
        ASSERT_TRUE(r.proxima(v, &erro)) << qPrintable(erro);
        // With index 78 (2.8.40) both positions must hold "2"; with 126 (3.1.60) the columns
        // exist, the fixture left them unset, and they are dumped empty. The load result below
        // shows "2" for tp_preceptor in either case, since the check fills the blank.
        EXPECT_EQ(v[16].toStdString(), indice < 79 ? "2" : "");
        EXPECT_EQ(v[17].toStdString(), indice < 79 ? "2" : "");
    }
    // Of the two links of one key only the most recent comes over; the link
    // of an absent establishment and the member without professional stay out.
    EXPECT_EQ(nova.linhas(QStringLiteral("select unidade_id, ind_vinc, cghoraoutr, usuario, cast(data_atu as "
                                         "varchar(30)), tp_preceptor from lprax021")),
              "3550302077345|010000|40|RECENTE|2015-03-04 00:00:00.0000|2");
    // The fixture stored an empty team name and no user; both values come from the check, which
    // fills in "Equipe" and "PRAX".
    EXPECT_EQ(nova.linhas(QStringLiteral("select nm_referencia, usuario from lprax037")), "Equipe|PRAX");
    // The member refers to professional 9, while the fixture only inserts professional 1.
    EXPECT_EQ(nova.linhas(QStringLiteral("select count(*) from lprax038")), "0");
    EXPECT_EQ(nova.linhas(QStringLiteral("select ds_justificativa from lprax074")),
              "primeira linha\r\nsegunda\tlinha");
    // The user was never set in the old base, yet it arrives as an empty string: a null would
    // print as <null>.
    EXPECT_EQ(nova.linhas(QStringLiteral("select nome_prof, cast(data_nasc as varchar(10)), usuario from lprax018")),
              "MARIA DA SILVA|1970-05-04|");
}

// The versions fall on both sides of the thresholds tested above: 2.8.40 at 78 lies just below the
// 79 of the preceptor columns, and 3.1.60 at 126 just below the 127 of LPRAX097.
INSTANTIATE_TEST_SUITE_P(Versoes, CargaRoundTrip, ::testing::Values("2.1.11", "2.8.40", "3.1.60", "3.1.70"));

// Dates and times come back as stored, whatever the station's time zone:
// under a zone whose summer time skipped the first hour of 04/11/2018, a
// midnight and a time of that hour are no local times, yet they are the
// values the base holds.
TEST(CargaDatas, DatesAndTimesKeepTheirStoredValues)
{
    // A null array means TZ was not set at all, which differs from set but empty; the end of the
    // test uses this to choose between unsetting and restoring it.
    const QByteArray zonaAntes = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library keeps the zone it has read, so it must be told to look at TZ again after each
    // change.
    tzset();
    Base antiga("3.1.60");
    antiga.executa({QStringLiteral("insert into lprax023 (cod_banco, descricao, data_atu) values "
                                   "('901', 'BANCO A', '2018-11-04 00:00:00')"),
                    QStringLiteral("insert into lprax023 (cod_banco, descricao, data_atu) values "
                                   "('902', 'BANCO B', '2018-11-04 00:30:15')"),
                    QStringLiteral("insert into lprax023 (cod_banco, descricao, data_atu) values "
                                   "('903', 'BANCO C', '2019-06-30 23:59:59.5000')"),
                    QStringLiteral("insert into lprax018 (prof_id, nome_prof, data_nasc) values "
                                   "('0000000000000001', 'MARIA DA SILVA', '2018-11-04')")});
    testsupport::TempDir pasta;
    const QString p = pasta.path() + u'/';
    const int indice = IndiceDaVersao(QStringLiteral("3.1.60"));
    ASSERT_TRUE(carga::GeraArquivos(antiga.bd, antiga.tr, schema::Base::Principal, indice, p, nullptr, nullptr));
    const QByteArray bancos = Le(p + QStringLiteral("LPRAX023.VOLK"));
    // A midnight is written as the date alone, other times with seconds. Fractions are cut, not
    // rounded: 23:59:59.5000 becomes 23:59:59, and so reloads as 23:59:59.0000.
    EXPECT_EQ(bancos.toStdString(), "901\tBANCO A\t04/11/2018\r\n902\tBANCO B\t04/11/2018 00:30:15\r\n"
                                    "903\tBANCO C\t30/06/2019 23:59:59\r\n");
    Base nova(nullptr);
    carga::TListaChavesCarga chaves;
    // An empty set of existing keys lets all three banks through the check.
    ASSERT_TRUE(carga::VerificaArquivos(schema::Base::Principal, indice, p, {}, chaves, nullptr, nullptr));
    ASSERT_TRUE(carga::CarregaArquivos(nova.bd, nova.tr, schema::Base::Principal, indice, p, nullptr, nullptr));
    EXPECT_EQ(nova.linhas(QStringLiteral("select cod_banco, cast(data_atu as varchar(24)) from lprax023 "
                                         "order by cod_banco")),
              "901|2018-11-04 00:00:00.0000\n902|2018-11-04 00:30:15.0000\n903|2019-06-30 23:59:59.0000");
    EXPECT_EQ(nova.linhas(QStringLiteral("select cast(data_nasc as varchar(10)) from lprax018")), "2018-11-04");
    if (zonaAntes.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zonaAntes);
    tzset();
}

TEST(CargaReload, LongerLineFailsTheTable)
{
    Base nova(nullptr);
    testsupport::TempDir pasta;
    const QString p = pasta.path() + u'/';
    // The .TMP file is written by hand, so the load meets a line the check never saw. LPRAX023 has
    // three columns; the second line carries four.
    Grava(p + QStringLiteral("LPRAX023.TMP"), "001\tBANCO\t\r\n002\tOUTRO\t\textra\r\n");
    EXPECT_FALSE(carga::CarregaArquivos(nova.bd, nova.tr, schema::Base::Principal, 127, p, nullptr, nullptr));
    // The first line is good, yet it must not stay either: a table is loaded whole or not at all.
    // Its .TMP file is kept, unlike after a successful load.
    EXPECT_EQ(nova.linhas(QStringLiteral("select count(*) from lprax023")), "0");
    EXPECT_TRUE(QFile::exists(p + QStringLiteral("LPRAX023.TMP")));
}

// The history base: dumped, checked and reloaded over its own catalogue,
// the three history columns at the end.
TEST(CargaHistorico, DumpCheckReload)
{
    Base antiga("2.8.40", schema::Base::Historico);
    antiga.executa({QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, "
                                   "cmpt_ini, cmpt_fim, dt_hist) values ('355030', '0001', '1', '3550302077345', '', "
                                   "'201401', '999912', '2014-02-01')"),
                    QStringLiteral("insert into lprax021 (unidade_id, prof_id, cod_cbo, ind_vinc, cmpt_ini, "
                                   "cmpt_fim) values ('3550302077345', '1', '225125', '2', '201401', '201402')")});
    testsupport::TempDir pasta;
    const QString p = pasta.path() + u'/';
    // Files of the history base carry an extra H in their extension, .VOLKH and .TMPH. The index
    // 78 is that of 2.8.40, the version antiga was made with.
    ASSERT_TRUE(carga::GeraArquivos(antiga.bd, antiga.tr, schema::Base::Historico, 78, p, nullptr, nullptr));
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("LPRAX098.VOLKH")));
    Base nova(nullptr, schema::Base::Historico);
    carga::TListaChavesCarga chaves;
    // No establishment was inserted here and chaves starts empty, yet the link must survive. The
    // rule that drops links of absent establishments in the main base does not apply to the
    // history.
    ASSERT_TRUE(carga::VerificaArquivos(schema::Base::Historico, 78, p, {}, chaves, nullptr, nullptr));
    ASSERT_TRUE(carga::CarregaArquivos(nova.bd, nova.tr, schema::Base::Historico, 78, p, nullptr, nullptr));
    EXPECT_EQ(nova.linhas(QStringLiteral("select nm_referencia, usuario, cmpt_ini, cmpt_fim, cast(dt_hist as "
                                         "varchar(10)) from lprax037")),
              "Equipe|PRAX|201401|999912|2014-02-01");
    EXPECT_EQ(nova.linhas(QStringLiteral("select ind_vinc, cmpt_fim from lprax021")), "020000|201402");
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("LPRAX037.TMPH")));
}

// A load file of `tabela` with lines given by column.
void Arquivo(const QString &caminho, const QString &tabela, const QList<QHash<QString, QString>> &linhas)
{
    // The values are laid out in the catalogue's order, and a column missing from the hash is
    // written empty. A name the catalogue does not know is silently ignored, so a misspelt key in
    // a test goes unnoticed here.
    const QList<carga::TColunaArquivo> colunas = carga::ColunasArquivo(tabela, schema::Base::Principal);
    carga::TEscritorCarga w(caminho);
    QString erro;
    ASSERT_TRUE(w.abre(&erro));
    for (const QHash<QString, QString> &l : linhas) {
        QStringList v;
        for (const carga::TColunaArquivo &c : colunas)
            v << l.value(c.nome);
        ASSERT_TRUE(w.escreve(v, &erro));
    }
    ASSERT_TRUE(w.conclui(&erro));
}

// The log is read as Windows-1252 so that accented words compare correctly. With no log file the
// result is empty.
QString LogErro(const QString &pasta)
{
    return platform::fromCp1252(Le(pasta + QStringLiteral("/zarvo_erro.log")));
}

// The rows the check drops are counted per table in the error log; the
// tables whose rows are never carried over and empty files give no output.
TEST(CargaVerificacao, DroppedRowsAreCountedInTheLog)
{
    testsupport::TempDir programa;
    // The error log goes to the program directory, so it is pointed at a temporary one and cleared
    // at the end.
    platform::setProgramDir(programa.path());
    testsupport::TempDir pasta;
    const QString p = pasta.path() + u'/';
    const QString u = QStringLiteral("3550302077345");
    Arquivo(p + QStringLiteral("LPRAX004.VOLK"), QStringLiteral("LPRAX004"), {{{"UNIDADE_ID", u}}});
    // The first two lines share a key and give no date, so the one that comes first stays. The
    // third names an establishment absent from LPRAX004.VOLK. That makes one line kept and the two
    // dropped that the log must count.
    Arquivo(p + QStringLiteral("LPRAX021.VOLK"), QStringLiteral("LPRAX021"),
            {{{"UNIDADE_ID", u}, {"PROF_ID", "1"}, {"USUARIO", "RECENTE"}},
             {{"UNIDADE_ID", u}, {"PROF_ID", "1"}, {"USUARIO", "ANTIGO"}},
             {{"UNIDADE_ID", "9999"}, {"PROF_ID", "1"}}});
    Arquivo(p + QStringLiteral("INFOGESTAO.VOLK"), QStringLiteral("INFOGESTAO"), {{{"UNIDADE_ID", u}}});
    Grava(p + QStringLiteral("LPRAX002.VOLK"), QByteArray());
    carga::TListaChavesCarga chaves;
    ASSERT_TRUE(carga::VerificaArquivos(schema::Base::Principal, 127, p, {}, chaves, nullptr, nullptr));
    EXPECT_EQ(Le(p + QStringLiteral("LPRAX021.TMP")).count("\r\n"), 1);
    EXPECT_TRUE(Le(p + QStringLiteral("LPRAX021.TMP")).contains("RECENTE"));
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("INFOGESTAO.TMP")));
    EXPECT_FALSE(QFile::exists(p + QStringLiteral("LPRAX002.TMP")));
    const QString log = LogErro(programa.path());
    EXPECT_TRUE(log.contains(QStringLiteral("Linhas descartadas na verificação: LPRAX021: 2"))) << qPrintable(log);

    // A damaged load file fails the check and names the file and line.
    Grava(p + QStringLiteral("LPRAX004.VOLK"), "truncada");
    EXPECT_FALSE(carga::VerificaArquivos(schema::Base::Principal, 127, p, {}, chaves, nullptr, nullptr));
    EXPECT_TRUE(LogErro(programa.path()).contains(QStringLiteral("LPRAX004.VOLK, linha 1")));
    platform::setProgramDir(QString());
}

// A dump that fails ends its read transaction, so that the old base can be
// set aside, and logs the file and the statement.
TEST(CargaDump, FailureEndsTheReadTransaction)
{
    testsupport::TempDir programa;
    platform::setProgramDir(programa.path());
    Base antiga("3.1.60");
    // The folder does not exist, so the dump cannot create its files there, while the log still
    // has a valid directory.
    const QString p = programa.path() + QStringLiteral("/nao-existe/");
    EXPECT_FALSE(carga::GeraArquivos(antiga.bd, antiga.tr, schema::Base::Principal, 126, p, nullptr, nullptr));
    EXPECT_FALSE(antiga.tr.active());
    EXPECT_TRUE(LogErro(programa.path()).contains(QStringLiteral("uAtualizaBases 3203")));
    platform::setProgramDir(QString());
}

// The check's table of cases: table, stored index, the line's values by
// column, and the values expected after the check (empty: dropped).
TEST(CargaVerificacao, Cases)
{
    struct Caso {
        const char *nome;
        const char *tabela;
        int indice;
        // Columns not named here go in empty. The expected hash likewise lists only the columns
        // worth comparing; the others are not looked at.
        QHash<QString, QString> entrada;
        QHash<QString, QString> esperado; // empty: dropped
    };
    const QString u = QStringLiteral("3550302077345");
    // The two service 103 cases mark a version boundary: at index 3 class 003 becomes 008, at
    // index 4 the same line is left alone. The area is dropped because its municipality and
    // segment join into 35503099, and only 35503001 is known.
    const Caso casos[] = {
        {"link code 1", "LPRAX021", 127, {{"UNIDADE_ID", u}, {"IND_VINC", "1"}}, {{"IND_VINC", "010000"}}},
        {"link code 2", "LPRAX021", 127, {{"UNIDADE_ID", u}, {"IND_VINC", "2"}}, {{"IND_VINC", "020000"}}},
        {"link code 3", "LPRAX021", 127, {{"UNIDADE_ID", u}, {"IND_VINC", "3"}}, {{"IND_VINC", "000000"}}},
        {"link code empty", "LPRAX021", 127, {{"UNIDADE_ID", u}, {"IND_VINC", ""}}, {{"IND_VINC", "000000"}}},
        {"six-character code", "LPRAX021", 127, {{"UNIDADE_ID", u}, {"IND_VINC", "010101"}},
         {{"IND_VINC", "010101"}, {"TP_PRECEPTOR", "2"}, {"SG_UF_CRM", ""}}},
        {"link of an absent establishment", "LPRAX021", 127, {{"UNIDADE_ID", "9999"}}, {}},
        {"team", "LPRAX037", 127, {{"UNIDADE_ID", u}, {"NU_CH_AMB_UOM", "x"}},
         {{"NM_REFERENCIA", "Equipe"}, {"USUARIO", "PRAX"}, {"NU_CH_AMB_UOM", "0"}}},
        {"member without professional", "LPRAX038", 127, {{"UNIDADE_ID", u}, {"PROF_ID", "9"}}, {}},
        {"area without segment", "LPRAX041", 127, {{"COD_MUN", "355030"}, {"CD_SEGMENTO", "99"}}, {}},
        {"service not informed", "LPRAX032", 127, {{"UNIDADE_ID", u}, {"CNPJCPF", "NÃO INFORMADO"}},
         {{"CNPJCPF", "NAO INFORMADO"}, {"COD_CARACT", "1"}}},
        {"service with CNPJ", "LPRAX032", 127, {{"UNIDADE_ID", u}, {"CNPJCPF", "12345678000199"}},
         {{"COD_CARACT", "2"}}},
        {"service 103 of 2.2.01", "LPRAX032", 3, {{"UNIDADE_ID", u}, {"CODSERVICO", "103"}, {"COD_CLASS", "003"}},
         {{"COD_CLASS", "008"}}},
        {"service 103 of 2.2.02", "LPRAX032", 4, {{"UNIDADE_ID", u}, {"CODSERVICO", "103"}, {"COD_CLASS", "003"}},
         {{"COD_CLASS", "003"}}},
        {"journal without exclusion date", "LPRAX035", 127, {{"NO_TABELA", "LPRAX004"}}, {}},
        {"bank already in the new base", "LPRAX023", 127, {{"COD_BANCO", "001"}}, {}},
        {"bank the new base lacks", "LPRAX023", 127, {{"COD_BANCO", "777"}}, {{"COD_BANCO", "777"}}},
    };
    // A key is the table name followed directly by the code: LPRAX023 and 001.
    const QSet<QString> dominio = {QStringLiteral("LPRAX023001")};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QList<carga::TColunaArquivo> colunas = carga::ColunasArquivo(tabela, schema::Base::Principal);
        ASSERT_FALSE(colunas.isEmpty());
        QStringList v;
        for (const carga::TColunaArquivo &col : colunas)
            v << c.entrada.value(col.nome);
        // The lists are rebuilt for each case so that no case depends on an earlier one; several
        // LPRAX021 lines would otherwise share the same key, and a repeated key is dropped.
        carga::TListaChavesCarga chaves;
        chaves.estabelecimentos.insert(u);
        chaves.profissionais.insert(QStringLiteral("1"));
        chaves.segmentos.insert(QStringLiteral("35503001"));
        const carga::TResultadoVerificacao r =
            carga::VerificaLinha(tabela, schema::Base::Principal, c.indice, v, QString(), dominio, chaves);
        EXPECT_EQ(r.descartada, c.esperado.isEmpty());
        if (r.descartada)
            continue;
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it) {
            // The result's values run parallel to colunas, so the position is looked up by name.
            // The ASSERT_LT stops a name that is not in the catalogue from indexing past the end.
            int i = 0;
            while (i < colunas.size() && colunas[i].nome != it.key())
                ++i;
            ASSERT_LT(i, colunas.size()) << qPrintable(it.key());
            EXPECT_EQ(r.valores[i], it.value()) << qPrintable(it.key());
        }
    }
}

// Every column of the catalogue is a column of the schema in both bases.
TEST(CargaCatalogo, EveryColumnKnownToTheSchema)
{
    // A column the schema lacks would be left out of ColunasArquivo, so equal sizes show that none
    // is missing.
    for (const carga::TTabelaCarga &t : carga::TabelasCarga()) {
        EXPECT_EQ(carga::ColunasArquivo(QString::fromLatin1(t.nome), schema::Base::Principal).size(),
                  qsizetype(t.colunas.size()))
            << t.nome;
    }
    // The history adds columns to the main layout: LPRAX021 goes from 20 to 22, LPRAX037 from 30
    // to 33.
    EXPECT_EQ(carga::ColunasArquivo(QStringLiteral("LPRAX021"), schema::Base::Historico).size(), 22);
    EXPECT_EQ(carga::ColunasArquivo(QStringLiteral("LPRAX037"), schema::Base::Historico).size(), 33);
    EXPECT_EQ(carga::ColunasArquivo(QStringLiteral("LPRAX042"), schema::Base::Historico).size(), 8);
}

} // namespace
