// The code-list rows that earlier layouts shipped with a wrong text: a new
// installation and the template archive hold the national texts, and the
// next layout of an installation laid out before corrects the rows that
// still hold exactly the old text, leaving every other row as it is.
#include "TestSupport.h"
#include "uCorrecoesReferencias.h"
#include "uReferenciasIniciais.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

const QString kReferencias = QStringLiteral(ZARVO_FIXTURES_DIR "/../../templates/referencias");

struct Codigo {
    const char *tabela, *colunaChave, *chave, *coluna, *texto;
};

// The national texts, by value.
const Codigo kNacionais[] = {
    {"nprax008", "cod_natorg", "01", "descricao", "ADMINISTRACAO DIRETA DA SAUDE (QZ,SES E SMS)"},
    {"nprax008", "cod_natorg", "11", "descricao", "ENTIDADE BENEFICENTE SEM FINS LUCRATIVOS"},
    {"nprax008", "cod_natorg", "12", "descricao", "ECONOMIA MISTA"},
    {"nprax008", "cod_natorg", "13", "descricao", "SINDICATO"},
    {"nprax011", "cod_turnat", "03", "descricao", "ATENDIMENTOS NOS TURNOS DA MANHA E A TARDE"},
    {"nprax026", "cod_cbo", "223810", "descricao", "FONOAUDIOLOGO GERAL"},
    {"nprax005", "cod_mun", "140060", "nome_mun", "SAO LUIZ"},
    {"nprax005", "cod_mun", "240020", "nome_mun", "ACU"},
    {"nprax005", "cod_mun", "240120", "nome_mun", "ARES"},
};

QString Texto(db::Database &bd, const Codigo &c)
{
    db::Transaction tr(&bd);
    tr.start();
    db::Query q(&bd, &tr);
    q.setSql(QStringLiteral("select %1 from %2 where %3 = :chave")
                 .arg(QLatin1String(c.coluna), QLatin1String(c.tabela), QLatin1String(c.colunaChave)));
    q.setText(QStringLiteral("chave"), QLatin1String(c.chave));
    q.open();
    const QString v = q.eof() ? QStringLiteral("<nenhuma>") : q.asString(0);
    q.close();
    tr.rollback();
    return v;
}

void ConfereNacionais(db::Database &bd)
{
    for (const Codigo &c : kNacionais)
        EXPECT_EQ(Texto(bd, c).toStdString(), c.texto) << c.tabela << ' ' << c.chave;
}

class CorrecaoLayout : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *nome : {"VOLK.GDB", "CEP.GDB"}) {
            const QString copia = dir.filePath(QLatin1String(nome));
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_BINARY_DIR "/templates/") + QLatin1String(nome), copia));
            QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        testsupport::databaseAt(dir.filePath(QStringLiteral("VOLK.GDB"))).configure(volk);
    }
    // The layout's filler, run on the installation folder as scripts/layout runs it.
    void layout()
    {
        QProcess p;
        p.start(QStringLiteral(ZARVO_BINARY_DIR "/templates/zarvo_referencias"), {dir.path(), kReferencias});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    void executa(const QStringList &sqls)
    {
        volk.open();
        db::Transaction tr(&volk);
        tr.start();
        db::Query q(&volk, &tr);
        for (const QString &s : sqls) {
            q.setSql(s);
            q.exec();
        }
        tr.commit();
        volk.close();
    }
    testsupport::TempDir dir;
    db::Database volk;
};

} // namespace

TEST_F(CorrecaoLayout, ANewInstallationAndTheTemplateHoldTheNationalTexts)
{
    layout();
    volk.open();
    ConfereNacionais(volk);
    volk.close();

    testsupport::TempDir modelo;
    ASSERT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"),
                                                         QStringLiteral(ZARVO_BINARY_DIR "/templates/template_bd.zip"),
                                                         QStringLiteral("-d"), modelo.path()}),
              0);
    db::Database arquivo;
    testsupport::databaseAt(modelo.filePath(QStringLiteral("VOLK.GDB"))).configure(arquivo);
    arquivo.open();
    ConfereNacionais(arquivo);
    arquivo.close();
}

// An installation laid out before: its lists were filled with the texts
// shipped then. The next layout corrects those rows; a row of one of these
// codes with any other text (a national file's, a user's) stays, and so does
// every other row; a second layout changes nothing.
TEST_F(CorrecaoLayout, TheNextLayoutCorrectsOnlyTheRowsShippedWrong)
{
    QStringList antigas;
    for (const TCorrecaoReferencia &c : CorrecoesReferencias()) {
        if (QLatin1String(c.chave) == QLatin1String("13") || QLatin1String(c.chave) == QLatin1String("240120"))
            continue;
        antigas << QStringLiteral("insert into %1 (%2, %3) values ('%4', '%5')")
                       .arg(QLatin1String(c.tabela), QLatin1String(c.colunaChave), QLatin1String(c.coluna),
                            QLatin1String(c.chave), QLatin1String(c.antigo));
    }
    // Other texts under two of the codes; another municipality's and
    // another occupation's rows.
    antigas << QStringLiteral("insert into nprax008 (cod_natorg, descricao) values ('13', 'ECONOMIA MISTA - SEM')")
            << QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('240120', 'AREZ DO NORTE', 'RN')")
            << QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('355030', 'ASSU', 'SP')")
            << QStringLiteral("insert into nprax026 (cod_cbo, descricao) values ('223820', 'FONOAUDIOLOGO')");
    executa(antigas);

    layout();
    volk.open();
    for (const Codigo &c : kNacionais) {
        const std::string esperado = QLatin1String(c.chave) == QLatin1String("13")       ? "ECONOMIA MISTA - SEM"
                                     : QLatin1String(c.chave) == QLatin1String("240120") ? "AREZ DO NORTE"
                                                                                          : c.texto;
        EXPECT_EQ(Texto(volk, c).toStdString(), esperado) << c.tabela << ' ' << c.chave;
    }
    EXPECT_EQ(Texto(volk, {"nprax005", "cod_mun", "355030", "nome_mun", ""}), QStringLiteral("ASSU"));
    EXPECT_EQ(Texto(volk, {"nprax026", "cod_cbo", "223820", "descricao", ""}), QStringLiteral("FONOAUDIOLOGO"));
    volk.close();

    int corrigidas = -1;
    volk.open();
    EXPECT_TRUE(CorrigeReferenciasIniciais(volk, &corrigidas));
    volk.close();
    EXPECT_EQ(corrigidas, 0);
}
