// The primary-care team file over the fixture registry with three teams:
// two of establishment 1 (the second deactivated) and one of an
// establishment of the Federal District; and the runs that fail.
#include "ExtratosFixture.h"

#include "uGeraTxtDurn.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

const QString kArquivo = QStringLiteral("VK201509.txt");

struct Resultado {
    bool ok = false;
    int count = -1;
    QString msg;
};

// The records of a file, grouped as each team record with the records that
// follow it, the groups sorted (the teams come as read).
QStringList Grupos(const QStringList &linhas)
{
    QStringList grupos;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1String("1,")) || grupos.isEmpty())
            grupos << l;
        else
            grupos.last() += u'\n' + l;
    }
    grupos.sort();
    return grupos;
}

class DurnTest : public ExtratosTest {
protected:
    void SetUp() override
    {
        ExtratosTest::SetUp();
        povoa();
        executa(QStringList{
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('01', 'ESF')"),
            QStringLiteral("insert into nprax046 (tp_equipe, ds_equipe) values ('02', 'EAB')"),
            QStringLiteral("insert into nprax005 (cod_mun, nome_mun, uf) values ('530020', 'BRAZLANDIA', 'DF')"),
            QStringLiteral("insert into lprax004 (unidade_id, volk, nome_fanta, codmungest, statusmov) values "
                           "('5300200000006', '0000006', 'UBS, CEILANDIA', '530020', '2')"),
            QStringLiteral("insert into lprax057 (volk, cod_mun, competencia, status_estab) values "
                           "('0000006', '530020', '201509', '1')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values "
                           "('355030', '01', 'SEGMENTO, NORTE', '1')"),
            QStringLiteral("insert into lprax040 (cod_mun, cd_segmento, ds_segmento, tp_segmento) values "
                           "('530020', '02', 'SEGMENTO SUL', '2')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values "
                           "('355030', '0001', 'AREA, UM', '01')"),
            QStringLiteral("insert into lprax041 (cod_mun, cod_area, ds_area, cd_segmento) values "
                           "('530020', '0003', 'AREA TRES', '02')"),
            QStringLiteral("update lprax037 set tp_equipe = '01'"),
            QStringLiteral("update lprax037 set tp_pop_assist_assent = '1', tp_pop_assist_geral = '0' "
                           "where seq_equipe = '00000001'"),
            QStringLiteral("insert into lprax037 (cod_mun, cod_area, seq_equipe, co_equipe, unidade_id, tp_equipe, "
                           "statusmov) values ('530020', '0003', '00000003', '3', '5300200000006', '02', '2')"),
            // Team 1: the areas of other teams its members name, and a
            // member of an administrative occupation.
            QStringLiteral("update lprax038 set cod_area_outraequipe = '0005' where seq_equipe = '00000001'"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "cod_area_outraequipe) values ('355030', '0001', '00000001', '1000000000000004', "
                           "'3550300000001', '411010', '0007')"),
            QStringLiteral("update lprax018 set nome_prof = 'SOUZA, BIA' where prof_id = '1000000000000002'"),
            QStringLiteral("insert into lprax038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                           "microarea, co_mun_atuacao) values ('530020', '0003', '00000003', '1000000000000002', "
                           "'5300200000006', '225125', '7', '530020')"),
        });
    }

public:
    Resultado gera(const QString &pasta, const QString &convenio = QStringLiteral("0"))
    {
        Resultado r;
        r.ok = GeraTxtDurn(nullptr, QString(), QString(), convenio, pasta, r.count, r.msg);
        return r;
    }
};

const QString kEquipe1 = QStringLiteral("1,0000001,HOSPITAL MODELO,01,SEGMENTO  NORTE,01,0001,AREA  UM,01,02/01/2015,"
                                        "1,2,2,355030,2.0,0007,201509,2,2,2,2,0000000001,2,2\n"
                                        "2,0000001,ANA SILVA,01,225125,000000");
const QString kEquipe2 = QStringLiteral("1,0000001,HOSPITAL MODELO,01,SEGMENTO  NORTE,01,0001,AREA  UM,01,02/01/2015,"
                                        "2,2,2,355030,2.0,0000,201509,2,2,2,2,0000000002,2,2\n"
                                        "2,0000001,ANA SILVA,00,225125,000000");
const QString kEquipe3 = QStringLiteral("1,0000006,UBS  CEILANDIA,02,SEGMENTO SUL,02,0003,AREA TRES,02,          ,"
                                        "2,2,2,530010,2.0,0000,201509,2,2,2,2,0000000003,2,2\n"
                                        "2,0000006,SOUZA  BIA,07,225125,530020");

} // namespace

TEST_F(DurnTest, TeamsAndTheirProfessionals)
{
    const struct {
        const char *convenio;
        int count;
        QStringList grupos;
    } casos[] = {
        {"0", 3, {kEquipe1, kEquipe2, kEquipe3}},
        // Without the WUX agreement: establishment 1 has it.
        {"2", 1, {kEquipe3}},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.convenio);
        // A folder without its trailing separator.
        const QString destino = pasta() + QStringLiteral("durn%1").arg(n++);
        ASSERT_TRUE(QDir().mkpath(destino));
        const Resultado r = gera(destino, QLatin1String(c.convenio));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.msg, QString());
        QStringList esperados = c.grupos;
        esperados.sort();
        EXPECT_EQ(Grupos(LinhasArquivo(destino + u'/' + kArquivo)), esperados);
        EXPECT_EQ(ArquivosDaPasta(destino), QStringList{kArquivo});
    }
}

namespace {

struct FalhaDurn {
    const char *caso;
    std::function<void(DurnTest &, QString &)> prepara;
    int count;
    QString msg;
};

const QString kNenhuma = QString::fromUtf8("Nenhum estabelecimento atende às condições para geração do TXT DURN. \r\r");

const FalhaDurn kFalhasDurn[] = {
    {"NoConsistentTeam", [](DurnTest &t, QString &) { t.executa(QStringLiteral("update lprax037 set statusmov = '1'")); },
     0, kNenhuma + ql("Não existe na base local nenhuma equipe consistida.")},
    {"NoValidListOfTheMonth",
     [](DurnTest &t, QString &) { t.executa(QStringLiteral("delete from lprax057 where competencia = '201509'")); }, 0,
     kNenhuma + ql("O Arquivo de VOLK Válidos que foi atualizado na base local não contempla a competência : "
                   "09/2015. \rFavor baixar um arquivo atualizado do site ZARVO e atualizar no menu : "
                   "Utilitários / Atualizar Bases / VOLK válidos/expirados.")},
    {"FolderNotWritable",
     [](DurnTest &, QString &p) {
         QFile f(p + QStringLiteral("arquivo"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         p += QStringLiteral("arquivo/");
     },
     0, QStringLiteral("Erro ao gerar TXT DURN")},
    // Every team written, then the file cannot take its name.
    {"FinalNameTaken", [](DurnTest &, QString &p) { ASSERT_TRUE(QDir().mkpath(p + kArquivo)); }, 3,
     QStringLiteral("Erro ao gerar TXT DURN")},
};

class FalhaDurnTest : public DurnTest, public ::testing::WithParamInterface<size_t> {};

} // namespace

TEST_P(FalhaDurnTest, LeavesNoFile)
{
    const FalhaDurn &c = kFalhasDurn[GetParam()];
    const QString saida = pasta() + QStringLiteral("saida/");
    ASSERT_TRUE(QDir().mkpath(saida));
    QString destino = saida;
    c.prepara(*this, destino);
    const Resultado r = gera(destino);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.msg, c.msg);
    QStringList arquivos;
    for (const QString &nome : ArquivosDaPasta(saida))
        if (QFileInfo(saida + nome).isFile() && nome != QLatin1String("arquivo"))
            arquivos << nome;
    EXPECT_EQ(arquivos, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaDurnTest, ::testing::Range<size_t>(0, std::size(kFalhasDurn)),
                         [](const ::testing::TestParamInfo<size_t> &i) { return kFalhasDurn[i.param].caso; });
