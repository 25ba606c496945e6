// Loads that fail: a table that cannot be emptied, a line the database
// refuses, a file the archive lacks. Each leaves every table of its base as
// it was, the catalogue unstamped and no update transaction running.
#include "ReferenciaFixture.h"

#include <functional>

namespace {

// Runs one test body over a table of loads that are expected to fail. A case of kCasos gives the
// rows to put in the base, the input files to write, the load to call and, where the database
// itself must refuse, the trigger to create. The body photographs the case's tables and its
// catalogue stamp, runs the load and compares both again. The trigger, rows and files have to be
// in place before the load, and the photograph comes after the rows, so that the rows count as the
// state to keep.
class Falhas;

// Falhas is declared ahead because the functions below take it by reference, while Falhas itself
// needs this struct as its parameter type.
struct CasoFalha {
    // Becomes the last part of the test's name, so it must be unique in kCasos and hold only
    // letters, digits or underscores.
    const char *nome;
    // The database's refusal, as a trigger raising the load's exception.
    const char *gatilho;
    // Rows the base holds before the load.
    QStringList antes;
    // Runs after the rows of antes are inserted and leaves the work folder as the load will find
    // it.
    std::function<void(Falhas &)> arquivos;
    // Returns the load's own result; the test expects false.
    std::function<bool(Falhas &)> carga;
    // The tables that must stay as they were.
    QStringList tabelas;
    const char *codigoCatalogo; // not stamped ("" when the base has none)
    // Searched as UTF-8 text inside the log, and must occur there exactly once.
    const char *registro;       // what the error log names
};

class Falhas : public ReferenciaTest, public ::testing::WithParamInterface<CasoFalha> {
public:
    // What the cases' preparations use.
    using ReferenciaTest::Arquivo;
    using ReferenciaTest::Cabecalho;
    using ReferenciaTest::EscreveListasProfissionais;
    using ReferenciaTest::m_trabalho;
    // One header and one record per file, for municipality 355030. The rows of kAntesEquipes use
    // 999999, so a table refilled from these files cannot pass for the old one.
    void EscreveListasEquipes()
    {
        const QString h = Cabecalho();
        Arquivo(QStringLiteral("EQUIPESVALIDASBRASIL.TXT"),
                {h, Linha({{1, QStringLiteral("355030")}, {78, QStringLiteral("0001")}, {142, QStringLiteral("1")}})});
        Arquivo(QStringLiteral("PROFISSIONAISEQUIPESBRASIL.TXT"), {h, Linha({{1, QStringLiteral("355030")}})});
        Arquivo(QStringLiteral("MUNCONSORCIO.TXT"), {h, Linha({{1, QStringLiteral("355030")}, {7, QStringLiteral("350010")}})});
    }
    // NOVA and NOVO differ from the VELHA and VELHO that the case inserts, so a replaced table
    // shows in the comparison.
    void EscreveBases()
    {
        Arquivo(QStringLiteral("BasesDescentralizadasBrasil.txt"), {Cabecalho(), QStringLiteral("NOVA")});
        Arquivo(QStringLiteral("Samu192Brasil.txt"), {Cabecalho(), QStringLiteral("NOVO")});
    }
    // A null stamp reads as an empty text. The test compares the values from before and after the
    // load, so it holds whether or not the row was stamped at the start.
    QString Carimbo(const char *codigo)
    {
        return valor(QStringLiteral("select coalesce(dt_ultima_atualizacao, '') from cprax001 where codigo_arquivo = '%1'")
                         .arg(QLatin1String(codigo)));
    }
    // These three hand the fixture's widgets to the functions outside the class that call the
    // loads.
    QLabel *l() { return &label; }
    QProgressBar *g() { return &gauge; }
    QProgressBar *gg() { return &gaugeGeral; }
};

// One row for each table of kTabelasListas: an emptied table would then differ from its photograph
// even if nothing had been loaded into it.
const QStringList kAntesListas = {
    QStringLiteral("insert into nprax068 (cpf_prof) values ('00000000000')"),
    QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm) values ('99999999', 'RJ')"),
    QStringLiteral("insert into nprax104 (nu_seq_desliga) values ('0000000099')"),
    QStringLiteral("insert into tprax004 (prof_id, co_cns_master) values ('X', '700000000000099')"),
    QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, cod_cns) values "
                   "('1234567890100001', '12345678901', 'MARIA', '898000000000000')"),
};
// The cases compare all five tables, not just the one with the trigger, so whatever the load did
// to the others before failing must be undone too.
const QStringList kTabelasListas = {QStringLiteral("nprax068"), QStringLiteral("nprax076"), QStringLiteral("nprax104"),
                                    QStringLiteral("tprax004"), QStringLiteral("lprax018")};

bool ListasProfissionais(Falhas &f)
{
    return dmMov->ImportaListasProfissionais(f.l(), f.g(), f.gg(), true);
}
bool ListasEquipes(Falhas &f)
{
    return dmMov->ImportaListasEquipes(f.l(), f.g(), f.gg(), true);
}

const QStringList kAntesEquipes = {
    QStringLiteral("insert into lprax060 (cod_mun, cod_area, seq_equipe) values ('999999', '9999', 'VELHA')"),
    QStringLiteral("insert into lprax048 (cod_mun, volk) values ('999999', '9999999')"),
    QStringLiteral("insert into lprax063 (cod_mun_sede, cod_mun_consorcio) values ('999999', '888888')"),
};
const QStringList kTabelasEquipes = {QStringLiteral("lprax060"), QStringLiteral("lprax048"), QStringLiteral("lprax063")};

// Must stay below the lists it copies: objects of one source file are initialised in the order of
// their definition, and a list used earlier would not be constructed yet.
const CasoFalha kCasos[] = {
    {"MedicalCouncilTableCannotBeEmptied", "nprax076 before delete", kAntesListas,
     [](Falhas &f) { f.EscreveListasProfissionais(); }, ListasProfissionais, kTabelasListas, "01",
     "uDmMov - ExcluiTabela - 001 - NPRAX076 - "},
    {"LinkEndRequestsTableCannotBeEmptied", "nprax104 before delete", kAntesListas,
     [](Falhas &f) { f.EscreveListasProfissionais(); }, ListasProfissionais, kTabelasListas, "01",
     "uDmMov - ExcluiTabela - 001 - NPRAX104 - "},
    {"MasterHealthCardsCannotBeEmptied", "tprax004 before delete", kAntesListas,
     [](Falhas &f) { f.EscreveListasProfissionais(); }, ListasProfissionais, kTabelasListas, "01",
     "uDmMov - ExcluiTabela - 001 - TPRAX004 - "},
    {"AFileOfTheListSetIsMissing", nullptr, kAntesListas,
     [](Falhas &f) {
         // The whole set is written first and one file then removed, so the absence of that file
         // is the only difference from the other cases of this set.
         f.EscreveListasProfissionais();
         QFile::remove(f.m_trabalho + QStringLiteral("REGCRMBRASIL.txt"));
     },
     ListasProfissionais, kTabelasListas, "01", "uDmMov - ImportaCRM_Prof - 001 - Arquivo não encontrado"},
    {"SupportTeamMunicipalitiesCannotBeEmptied", "lprax063 before delete", kAntesEquipes,
     [](Falhas &f) { f.EscreveListasEquipes(); }, ListasEquipes, kTabelasEquipes, "02",
     "uDmMov - ExcluiTabela - 001 - LPRAX063 - "},
    {"TeamFileIsMissing", nullptr, kAntesEquipes,
     [](Falhas &f) {
         // As above, a complete set less one file. The expected log entry names the routine that
         // reads MUNCONSORCIO.TXT.
         f.EscreveListasEquipes();
         QFile::remove(f.m_trabalho + QStringLiteral("MUNCONSORCIO.TXT"));
     },
     ListasEquipes, kTabelasEquipes, "02", "uDmMov - ImportaMunicipioSede_Consorcio_NASF - 001 - Arquivo não encontrado"},
    {"VehiclesCannotBeEmptied", "nprax084 before delete",
     {QStringLiteral("insert into nprax083 (unidade_id) values ('VELHA')"),
      QStringLiteral("insert into nprax084 (unidade_id) values ('VELHO')")},
     [](Falhas &f) { f.EscreveBases(); },
     [](Falhas &f) { return dmMov->ImportaListasBases(f.l(), f.g(), f.gg(), true); },
     {QStringLiteral("nprax083"), QStringLiteral("nprax084")}, "03", "uDmMov - ExcluiTabela - 001 - NPRAX084 - "},
    {"ValidCodesCannotBeEmptied", "lprax057 before delete",
     {QStringLiteral("insert into lprax057 (volk, cod_mun, competencia) values ('0000001', '355030', '201508')"),
      QStringLiteral("insert into nprax082 (volk) values ('0000001')"),
      QStringLiteral("insert into nprax088 (volk) values ('0000001')")},
     [](Falhas &f) {
         f.Arquivo(QStringLiteral("VOLKVAL.txt"), {QStringLiteral("1234567 355030 201509")});
         f.Arquivo(QStringLiteral("VOLK_WUX.txt"), {QStringLiteral("1234567")});
         f.Arquivo(QStringLiteral("COORDCAP.txt"), {QStringLiteral("1234567")});
     },
     [](Falhas &f) { return dmMov->ImportarVOLKValidos(f.l(), f.g(), f.gg(), true); },
     {QStringLiteral("lprax057"), QStringLiteral("nprax082"), QStringLiteral("nprax088")}, "04",
     "uDmMov - ExcluiTabela - 001 - LPRAX057 - "},
    {"ALineTheDatabaseRefuses", "lprax062 before insert",
     {QStringLiteral("insert into lprax062 (cod_mun, volk, cod_cbo) values ('355030', '0000009', '225125')")},
     [](Falhas &f) {
         // After the header, a record is municipality, registry number and occupation:
         // 3550300000001225125 is 355030, 0000001 and 225125. The third record carries FALHA01,
         // the value the trigger refuses, so two good records come before the refusal and one
         // after it.
         f.Arquivo(QStringLiteral("COOPERCBO.TXT"),
                   {f.Cabecalho(), QStringLiteral("3550300000001225125"), QStringLiteral("3550300000002225125"),
                    QStringLiteral("355030FALHA01225125"), QStringLiteral("3550300000004225125")});
     },
     [](Falhas &f) { return dmMov->ImportarCooperativasBrasil(f.l(), f.g(), f.gg(), true); },
     {QStringLiteral("lprax062")}, "", "uDmMov - ImportarCooperativasBrasil - 001 - "},
    {"TheProvidersFileIsMissing", nullptr,
     {QStringLiteral("insert into lprax061 (cod_mun, volk, codservico) values ('355030', '0000009', '100')")},
     [](Falhas &) {}, [](Falhas &f) { return dmMov->ImportarTerceirosBrasil(f.l(), f.g(), f.gg(), true); },
     {QStringLiteral("lprax061")}, "06", "uDmMov - ImportarTerceirosBrasil - 001 - Arquivo não encontrado"},
};

TEST_P(Falhas, LeavesTheBaseAsItWas)
{
    const CasoFalha &c = GetParam();
    if (c.gatilho) {
        // "nprax076 before delete" gives the table as word 0 and the event as word 2.
        const QStringList partes = QString::fromLatin1(c.gatilho).split(QLatin1Char(' '));
        // The trigger names this exception, so it has to exist first.
        executa(QStringLiteral("create exception e_falha_carga 'falha na carga'"));
        // A refused line is the one whose registry number says so; an
        // emptying is refused outright.
        const QString condicao = partes.at(2) == QLatin1String("insert")
                                     ? QStringLiteral("if (new.volk = 'FALHA01') then ")
                                     : QString();
        // For nprax076 the body is just "exception e_falha_carga;", so a delete of any row fails.
        // For lprax062 the condition goes in front of it and other inserts pass, among them the
        // case's own row 0000009, which is inserted after the trigger exists.
        executa(QStringLiteral("create trigger t_falha_carga for %1 before %2 as begin %3exception e_falha_carga; end")
                    .arg(partes.at(0), partes.at(2), condicao));
    }
    executa(c.antes);
    c.arquivos(*this);
    QList<QStringList> antes;
    for (const QString &t : c.tabelas)
        antes << linhas(QStringLiteral("select * from ") + t);
    // An empty code means there is no stamp to compare; the pointer itself must not be null, as
    // its first character is read.
    const QString carimbo = *c.codigoCatalogo ? Carimbo(c.codigoCatalogo) : QString();

    EXPECT_FALSE(c.carga(*this));

    for (qsizetype i = 0; i < c.tabelas.size(); ++i)
        EXPECT_EQ(linhas(QStringLiteral("select * from ") + c.tabelas[i]), antes[i]) << c.tabelas[i].toStdString();
    if (*c.codigoCatalogo) {
        EXPECT_EQ(Carimbo(c.codigoCatalogo), carimbo);
    }
    // A transaction still active would mean the failed load had neither committed nor rolled back.
    EXPECT_FALSE(dm->ibtUpdates.active());
    const QString registro = log();
    // Exactly one: an entry logged again on the way out fails the test as much as a missing one.
    EXPECT_EQ(registro.count(QString::fromUtf8(c.registro)), 1) << registro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cargas, Falhas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoFalha> &i) { return std::string(i.param.nome); });

} // namespace
